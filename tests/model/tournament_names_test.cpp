// Country and club lists (the same rules on both) and the unwanted pairings.
#include <gtest/gtest.h>

#include "model/tournament.h"
#include "model/tournament_fixture.h"

namespace talvoren {
namespace {

using test::addScored;
using test::startMcMahon;

/// One of the two name lists, reached through the document's own operations.
struct NameListAccess {
  const char* label;
  int (Tournament::*add)(std::string_view);
  int (Tournament::*find)(std::string_view) const;
  std::string (Tournament::*name)(int) const;
  void (Tournament::*remove)(int);
  int (Tournament::*rename)(int, std::string_view);
  std::vector<std::string> Tournament::*names;
  int16_t TPlayer::*position;
  std::size_t capacity;
};

const NameListAccess kCountries{"countries",
                                &Tournament::addCountry,
                                &Tournament::findCountry,
                                &Tournament::countryName,
                                &Tournament::deleteCountry,
                                &Tournament::renameCountry,
                                &Tournament::countries,
                                &TPlayer::country,
                                CountryNameSize};
const NameListAccess kClubs{"clubs",
                            &Tournament::addClub,
                            &Tournament::findClub,
                            &Tournament::clubName,
                            &Tournament::deleteClub,
                            &Tournament::renameClub,
                            &Tournament::clubs,
                            &TPlayer::club,
                            ClubNameSize};

class NameLists : public ::testing::TestWithParam<NameListAccess> {
 protected:
  void SetUp() override { startMcMahon(t); }
  int add(std::string_view n) { return (t.*GetParam().add)(n); }
  int find(std::string_view n) const { return (t.*GetParam().find)(n); }
  std::string name(int k) const { return (t.*GetParam().name)(k); }
  void remove(int k) { (t.*GetParam().remove)(k); }
  int rename(int k, std::string_view n) { return (t.*GetParam().rename)(k, n); }
  const std::vector<std::string>& names() const { return t.*GetParam().names; }
  int16_t& pos(int i) { return t.player(i).*GetParam().position; }

  /// Adds one player per given position.
  void playersAt(std::initializer_list<int16_t> positions) {
    for (int16_t p : positions) pos(addScored(t, "P" + std::to_string(t.playerCount()), 0)) = p;
  }
  std::vector<int16_t> positions() {
    std::vector<int16_t> out;
    for (int i = 0; i < t.playerCount(); ++i) out.push_back(pos(i));
    return out;
  }

  Tournament t;
};

TEST_P(NameLists, NewTournamentHoldsOnlyThePlaceholder) {
  EXPECT_EQ(names(), (std::vector<std::string>{"?"}));
  EXPECT_EQ(name(1), "?");
  for (int k : {0, -1, 2}) EXPECT_EQ(name(k), "? (error)") << k;
}

TEST_P(NameLists, AddKeepsCaseFoldedOrderAndAnswersExistingEntriesNegative) {
  playersAt({1});
  struct Step {
    const char* name;
    int answer;
  } steps[] = {
      {"Germany", 2}, {"austria", 2}, {"France", 3}, {"GERMANY", -4}, {"?", -1}, {"Zambia", 5}, {"france", -3},
  };
  for (const auto& s : steps) EXPECT_EQ(add(s.name), s.answer) << s.name;
  EXPECT_EQ(names(), (std::vector<std::string>{"?", "austria", "France", "Germany", "Zambia"}));
  EXPECT_EQ(find("Germany"), 4);
  EXPECT_EQ(find("germany"), -1) << "finding compares exactly";
  EXPECT_EQ(find("?"), 1);
  EXPECT_EQ(positions(), (std::vector<int16_t>{1}));
}

TEST_P(NameLists, AddShiftsThePlayersAtAndAfterTheNewPosition) {
  add("Bravo");  // 2
  add("Delta");  // 3
  playersAt({1, 2, 3, 2});
  EXPECT_EQ(add("Charlie"), 3);
  EXPECT_EQ(positions(), (std::vector<int16_t>{1, 2, 4, 2}));
  EXPECT_EQ(add("Alpha"), 2);  // before every real entry
  EXPECT_EQ(positions(), (std::vector<int16_t>{1, 3, 5, 3}));
  EXPECT_EQ(add("Echo"), 6);  // at the end: nobody moves
  EXPECT_EQ(positions(), (std::vector<int16_t>{1, 3, 5, 3}));
  EXPECT_EQ(name(pos(2)), "Delta");
}

TEST_P(NameLists, AnEmptyListTakesTheFirstNameAtPositionOne) {
  (t.*GetParam().names).clear();
  EXPECT_EQ(add("Anything"), 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"Anything"}));
}

TEST_P(NameLists, NamesAreCappedAtTheirField) {
  const std::string longName(40, 'x');
  int k = add(longName);
  EXPECT_EQ(name(k).size(), GetParam().capacity);
  EXPECT_EQ(add(longName + "y"), -k) << "the capped name is the one compared";
}

TEST_P(NameLists, AFullListTakesNoFurtherNameAndItsPlayersGetThePlaceholder) {
  auto& list = t.*GetParam().names;
  for (int k = 2; k <= MaxNameListEntries; ++k) list.push_back("n" + std::to_string(100000 + k));
  playersAt({1, MaxNameListEntries});
  EXPECT_EQ(add("a new one"), -1);
  EXPECT_EQ(add("N100002"), -2) << "an existing name is still found";
  EXPECT_EQ(static_cast<int>(names().size()), MaxNameListEntries);
  EXPECT_EQ(positions(), (std::vector<int16_t>{1, MaxNameListEntries}));
  EXPECT_EQ(rename(3, "renamed"), MaxNameListEntries) << "a rename frees its own entry first";
}

TEST_P(NameLists, DeleteMovesItsPlayersToThePlaceholderAndTheRestDown) {
  add("A");
  add("B");
  add("C");
  playersAt({1, 2, 3, 4, 3});
  remove(3);
  EXPECT_EQ(names(), (std::vector<std::string>{"?", "A", "C"}));
  EXPECT_EQ(positions(), (std::vector<int16_t>{1, 2, 1, 3, 1}));
  for (int k : {1, 0, 4}) remove(k);  // placeholder and positions outside the list are ignored
  EXPECT_EQ(names(), (std::vector<std::string>{"?", "A", "C"}));
  EXPECT_EQ(positions(), (std::vector<int16_t>{1, 2, 1, 3, 1}));
}

TEST_P(NameLists, RenameRefilesTheEntryAndItsPlayersFollow) {
  add("Berlin");   // 2
  add("Dresden");  // 3
  add("Essen");    // 4
  playersAt({2, 3, 4, 1});
  EXPECT_EQ(rename(2, "Zwickau"), 4);
  EXPECT_EQ(names(), (std::vector<std::string>{"?", "Dresden", "Essen", "Zwickau"}));
  EXPECT_EQ(positions(), (std::vector<int16_t>{4, 2, 3, 1}));
  EXPECT_EQ(rename(4, "Zwickau"), 4) << "renaming to its own name keeps the place";
  EXPECT_EQ(positions(), (std::vector<int16_t>{4, 2, 3, 1}));
}

TEST_P(NameLists, RenameToAnExistingNameMergesThePlayers) {
  add("Austria");  // 2
  add("Belgium");  // 3
  add("Czechia");  // 4
  playersAt({2, 3, 4, 2});
  EXPECT_EQ(rename(2, "czechia"), 3);
  EXPECT_EQ(names(), (std::vector<std::string>{"?", "Belgium", "Czechia"}));
  EXPECT_EQ(positions(), (std::vector<int16_t>{3, 2, 3, 3}));
  EXPECT_EQ(rename(2, "?"), 1) << "renaming to the placeholder's name means none";
  EXPECT_EQ(positions(), (std::vector<int16_t>{2, 1, 2, 2}));
}

TEST_P(NameLists, RenameOfThePlaceholderOrABadPosition) {
  add("Berlin");
  playersAt({1, 2});
  EXPECT_EQ(rename(1, "none"), 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"none", "Berlin"}));
  EXPECT_EQ(rename(3, "Bonn"), -1);
  EXPECT_EQ(rename(0, "Bonn"), -1);
  EXPECT_EQ(names(), (std::vector<std::string>{"none", "Berlin"}));
  EXPECT_EQ(positions(), (std::vector<int16_t>{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(CountriesAndClubs, NameLists, ::testing::Values(kCountries, kClubs),
                         [](const auto& param) { return std::string(param.param.label); });

TEST(UnwantedPairings, CapacityLookupAndRemovalAnswers) {
  Tournament t;
  startMcMahon(t);
  for (int k = 0; k < MaxUnwanted; ++k) ASSERT_EQ(t.addUnwanted({int16_t(k), int16_t(k + 1), 0, 0}), k);
  EXPECT_EQ(t.addUnwanted({500, 501, 0, 0}), -1);
  EXPECT_EQ(int(t.unwanted.size()), MaxUnwanted);

  EXPECT_EQ(t.findUnwanted({7, 8, 0, 0}), 7);
  EXPECT_EQ(t.findUnwanted({8, 7, 0, 0}), -1);
  EXPECT_EQ(t.removeUnwanted(7), 7);
  EXPECT_EQ(t.findUnwanted({8, 9, 0, 0}), 7) << "the list closes the gap in order";
  EXPECT_EQ(t.removeUnwanted(MaxUnwanted - 2), MaxUnwanted - 3) << "removing the last selects its predecessor";
  EXPECT_EQ(t.removeUnwanted(MaxUnwanted), -1);
  EXPECT_EQ(t.removeUnwanted(-1), -1);

  t.unwanted = {{1, 2, 0, 0}};
  EXPECT_EQ(t.removeUnwanted(0), -1) << "an empty list selects nothing";
}

TEST(UnwantedPairings, KindsMatchInEitherOrder) {
  Tournament t;
  startMcMahon(t);
  t.addUnwanted({0, 1, 1, 0});
  t.addUnwanted({3, 2, 0, 0});
  struct Case {
    int a, b;
    bool forbidden, unwantedOnly, any;
  } cases[] = {
      {0, 1, true, false, true}, {1, 0, true, false, true},   {2, 3, false, true, true},
      {3, 2, false, true, true}, {0, 2, false, false, false}, {1, 1, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(t.isForbidden(c.a, c.b), c.forbidden) << c.a << "-" << c.b;
    EXPECT_EQ(t.isUnwantedOnly(c.a, c.b), c.unwantedOnly) << c.a << "-" << c.b;
    EXPECT_EQ(t.isUnwantedAny(c.a, c.b), c.any) << c.a << "-" << c.b;
  }
}

TEST(UnwantedPairings, TextNamesBothPlayersWithTheirKind) {
  Tournament t;
  startMcMahon(t);
  addScored(t, "Kim", 0, -1, "Jin");
  addScored(t, "Weber", 0, 5, "");
  EXPECT_EQ(t.unwantedText({0, 1, 1, 0}), "Jin Kim (2d) - Weber (5k) (f)");
  EXPECT_EQ(t.unwantedText({1, 0, 0, 0}), "Weber (5k) - Jin Kim (2d) (u)");
  EXPECT_EQ(t.unwantedText({NoOpponent, 7, 0, 0}), "? - ? (u)");
}

}  // namespace
}  // namespace talvoren
