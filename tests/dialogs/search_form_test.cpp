#include "dialogs/search_form.h"

#include <gtest/gtest.h>

#include "roster_fixture.h"

namespace talvoren {
namespace {

using testing::indexOfSurname;
using testing::RecordingPlayerDialogs;
using testing::roster;

TEST(BeginsWithIgnoringAsciiCase, OnlyTheLettersAToZFold) {
  struct Case {
    const char* name;
    const char* prefix;
    bool begins;
  } cases[] = {
      {"Mueller", "", true},          {"Mueller", "mue", true}, {"Mueller", "MUELLER", true},
      {"Mueller", "Muellers", false}, {"Mueller", "ue", false}, {"\xC9mile", "\xE9", false},  // É / é
      {"\xC9mile", "\xC9M", true},    {"O'Neil", "o'n", true},  {"", "a", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(beginsWithIgnoringAsciiCase(c.name, c.prefix), c.begins) << c.name << " / " << c.prefix;
}

// Table order: Abe 2d, Abel 2k, Berg 2k, Cruz 10k.
struct Search : ::testing::Test {
  std::unique_ptr<Tournament> t =
      roster({{"Abe", "Ken", -1}, {"Abel", "Kim", 2}, {"Berg", "Ola", 2}, {"CRUZ", "Ana", 10}});
  RecordingPlayerDialogs dialogs;
  SearchForm f{*t, dialogs};

  std::vector<int> pressUntilNotFound(int limit = 10) {
    std::vector<int> hits;
    for (int k = 0; k < limit; ++k) {
      int i = f.searchAgain();
      if (i < 0) break;
      hits.push_back(i);
    }
    return hits;
  }
};

TEST_F(Search, EmptyCriteriaWalkTheTableThenStartAgain) {
  EXPECT_EQ(f.labels(), SearchResultLabels{});  // before the first search
  EXPECT_EQ(pressUntilNotFound(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(f.found(), -1);
  EXPECT_EQ(f.labels(), (SearchResultLabels{"No player found.", "", "", "", ""}));
  EXPECT_EQ(f.searchAgain(), 0);  // after "No player found." the next press starts at the top
}

TEST_F(Search, CriteriaSelectThePlayers) {
  struct Case {
    const char* surname;
    const char* firstName;
    const char* strength;
    std::vector<int> hits;
  } cases[] = {
      {"ab", "", "", {0, 1}},        // lower-case criterion, upper-case names
      {"cr", "a", "", {3}},          //
      {"", "", "2k", {1, 2}},        // exact strength
      {"", "", "2d", {0}},           // two dan does not find the two kyu players
      {"", "", "x?", {0, 1, 2, 3}},  // unreadable strength: any
      {"Abel", "Ken", "", {}},       //
      {"Abe", "K", "2 k", {1}},      //
  };
  for (const Case& c : cases) {
    SearchForm s(*t, dialogs);
    s.surname = c.surname;
    s.firstName = c.firstName;
    s.strength = c.strength;
    std::vector<int> hits;
    for (int i; (i = s.searchAgain()) >= 0 && hits.size() < 10;) hits.push_back(i);
    EXPECT_EQ(hits, c.hits) << c.surname << "|" << c.firstName << "|" << c.strength;
  }
}

TEST_F(Search, ChangedCriteriaRestartAtTheFirstPlayer) {
  EXPECT_EQ(f.searchAgain(), 0);
  EXPECT_EQ(f.searchAgain(), 1);
  f.strength = "2k";  // only the strength changes
  EXPECT_EQ(f.searchAgain(), 1);
  EXPECT_EQ(f.searchAgain(), 2);
  f.strength = "2 k";  // the same strength, spelled otherwise: the search goes on
  EXPECT_EQ(f.searchAgain(), -1);
  f.surname = "B";
  EXPECT_EQ(f.searchAgain(), 2);
}

TEST_F(Search, FoundPlayerShowsNamesStrengthCountryAndClub) {
  const int berg = indexOfSurname(*t, "Berg");
  t->player(berg).country = static_cast<int16_t>(t->addCountry("Norway"));
  t->player(berg).club = 9;  // a lost position
  f.surname = "berg";
  ASSERT_EQ(f.searchAgain(), berg);
  EXPECT_EQ(f.labels(), (SearchResultLabels{"Berg", "Ola", "2 Kyu", "Norway", "? (error)"}));
  f.surname = "Bergman";
  EXPECT_EQ(f.searchAgain(), -1);
  EXPECT_EQ(f.labels(), (SearchResultLabels{"No player found.", "", "", "", ""}));
}

TEST_F(Search, ViewPlayerOpensTheFoundPlayerOnly) {
  EXPECT_FALSE(f.viewPlayer());
  EXPECT_TRUE(dialogs.calls.empty());
  f.surname = "cruz";
  ASSERT_EQ(f.searchAgain(), 3);
  EXPECT_TRUE(f.viewPlayer());
  EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"view 3"}));
}

TEST_F(Search, OverlongFieldsAreCutToTheFieldSizes) {
  f.surname = std::string(40, 'x');
  f.firstName = "Kenneth-with-a-long-name";
  EXPECT_EQ(f.searchAgain(), -1);
  t->player(0).setSurname(std::string(40, 'X'));  // stored as the first 29 characters
  t->player(0).setFirstName("Kenneth-with-a-long-name");
  EXPECT_EQ(f.searchAgain(), 0);
}

}  // namespace
}  // namespace talvoren
