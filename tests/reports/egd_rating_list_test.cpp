/*
 * Reads rating lists, searches them and carries their entries through addEgdPlayer into a
 * tournament and on to the results file. Most tests share the published sample, parsed once by
 * sample() and only read afterwards; lists with special contents are put together from row().
 * Parsing and loading give no list on failure and put the reason in a string. Questions and errors
 * from adding a player go to ScriptedMessages, whose answers must be queued before the call.
 */
#include "reports/egd_rating_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/native_path.h"
#include "report_fixture.h"
#include "reports/egd_export.h"
#include "support/egd_checker.h"
#include "support/scripted_messages.h"
#include "support/test_paths.h"

namespace talvoren {
namespace {

// The list is parsed at the first call and kept for the whole run, so pointers from byPin stay
// valid. If parsing fails, the test that came first reports it and later callers get an empty
// list.
const EgdRatingList& sample() {
  static const EgdRatingList list = [] {
    std::string problem;
    auto l = parseEgdRatingList(test::readFileBytes(test::dataPath("egf-ratinglist-sample.txt")), problem);
    // ADD_FAILURE lets the lambda go on and return a value; a fatal assertion would need a
    // function returning void.
    if (!l) ADD_FAILURE() << problem;
    return l.value_or(EgdRatingList{});
  }();
  return list;
}

// Null means the PIN is not in the list. Some callers use the result without a check, so their
// PINs must be in the sample.
const EgdListEntry* byPin(const EgdRatingList& l, const std::string& pin) {
  for (const auto& e : l.entries)
    if (e.pin == pin) return &e;
  return nullptr;
}

// One row in the list's columns.
std::string row(const std::string& pin, const std::string& name, const std::string& country, const std::string& club,
                const std::string& grade, const std::string& gor) {
  // A row takes 91 bytes as long as the texts fit their columns. The widths count bytes, not
  // characters, so a UTF-8 name gets less padding and the later columns keep their byte positions.
  char line[128];
  std::snprintf(line, sizeof line, " %-8s  %-37s %-3s %-4s   %3s   --   %4s     1  T180101A", pin.c_str(), name.c_str(),
                country.c_str(), club.c_str(), grade.c_str(), gor.c_str());
  return line;
}

TEST(EgdRatingList, ReadsThePublishedPageWithItsQuirks) {
  const EgdRatingList& l = sample();
  EXPECT_EQ(l.entries.size(), 51u);
  EXPECT_EQ(l.skippedRows, 1) << "the row without any name";
  EXPECT_EQ(l.date, "29 Nov 2018");
  // Strength 0 is 1 dan and lower is stronger: -6 is 7 dan, 17 is 17 kyu. Placeholders for a
  // missing name, country or club are expected as empty strings.
  const struct {
    const char* pin;
    const char* surname;
    const char* firstName;
    const char* country;
    const char* club;
    Strength strength;
    int16_t rating;
  } rows[] = {
      {"14986906", "Aahs", "Robert", "SE", "Karl", 0, 2072},
      {"16749645", "", "Man Hai", "", "", 20, 100},                 // "(undefined)", XX, xxxx
      {"16825589", "Aarle", "Barbara van", "NL", "DBos", 17, 356},  // "_" inside a name part
      {"15362380", "Abdula", "Sevdija", "RS", "", 20, 133},         // capitals, xxx
      {"16913589", "Abat", "Celeste", "PH", "", 5, 1591},           // XXXX
      {"10825089", "Abramov", "", "RU", "00oo", 11, 1060},          // no given name
      {"14013142", "Abd el Fatah", "Reda", "AT", "Wien", -1, 1786},
      {"12098713", "Aguilar", "Fernando", "AR", "Sau", -6, 2654},
  };
  for (const auto& r : rows) {
    const EgdListEntry* e = byPin(l, r.pin);
    ASSERT_NE(e, nullptr) << r.pin;
    EXPECT_EQ(e->surname, r.surname) << r.pin;
    EXPECT_EQ(e->firstName, r.firstName) << r.pin;
    EXPECT_EQ(e->country, r.country) << r.pin;
    EXPECT_EQ(e->club, r.club) << r.pin;
    EXPECT_EQ(e->strength, r.strength) << r.pin;
    EXPECT_EQ(e->rating, r.rating) << r.pin;
  }
}

TEST(EgdRatingList, CharacterSetsProfessionalsAndBadRows) {
  // ISO-8859-15: "Müller", "Šimon" (0xA6 is Š there, 0x8A in Windows-1252).
  std::string latin9 = "<pre>\n" + row("10000001", "M\xFCller Hans", "DE", "HH", "3p", "2750") + "\n" +
                       row("10000002", "Novak \xA6imon", "CZ", "Brno", "2d", "2200") + "\n" +
                       row("1000000x", "Bad Pin", "CZ", "Brno", "2d", "2200") + "\n" +
                       row("10000003", "Bad Grade", "CZ", "Brno", "2x", "2200") + "\n</pre>\n";
  std::string problem;
  auto l = parseEgdRatingList(latin9, problem);
  ASSERT_TRUE(l) << problem;
  ASSERT_EQ(l->entries.size(), 2u);
  // The row with PIN "1000000x" is not counted, because without a proper PIN it is not taken for a
  // player row at all.
  EXPECT_EQ(l->skippedRows, 1) << "a row with a PIN but a grade it cannot read";
  EXPECT_EQ(l->entries[0].surname, "M\xFCller");
  EXPECT_EQ(l->entries[0].strength, StrongestStrength) << "3p: above every dan grade";
  Tournament t;
  t.startNew(0, "Cup", "", 3);
  ScriptedMessages m;
  ASSERT_EQ(addEgdPlayer(t, l->entries[0], m), 0);
  EXPECT_EQ(t.player(0).egdProGrade, "3p") << "kept for the results file";
  // This name proves the conversion: the byte A6 went in and 8A came out, whereas \xFC is the same
  // in both character sets.
  EXPECT_EQ(l->entries[1].firstName, "\x8Aimon");
  // The same list as UTF-8 reads the same.
  std::string utf8 = "<pre>\n" + row("10000001", "M\xC3\xBCller Hans", "DE", "HH", "3p", "2750") + "\n" +
                     row("10000002", "Novak \xC5\xA0imon", "CZ", "Brno", "2d", "2200") + "\n</pre>\n";
  // The caller does not name the encoding; the parser finds it out from the bytes, here C5 A0 for
  // the letter stored as 8A.
  auto u = parseEgdRatingList(utf8, problem);
  ASSERT_TRUE(u);
  EXPECT_EQ(u->entries[0].surname, "M\xFCller");
  EXPECT_EQ(u->entries[1].firstName, "\x8Aimon");

  EXPECT_FALSE(parseEgdRatingList("<html>no list</html>", problem));
  EXPECT_NE(problem.find("no player rows"), std::string::npos);
  EXPECT_FALSE(loadEgdRatingList("/nonexistent/list.txt", problem));
  EXPECT_EQ(problem, "the file cannot be opened");
}

TEST(EgdRatingList, OpensAListUnderAnyNameButNoFolder) {
  const std::string dir = test::scratchDir("egd-list-path") + "/M\xC3\xBCnchen";
  // The path is UTF-8. pathFromUtf8 is needed because Windows would read a plain narrow string in
  // its own code page and create another name.
  std::filesystem::create_directories(pathFromUtf8(dir));
  const std::string path = dir + "/Liste f\xC3\xBCr heute.txt";
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded. Binary mode keeps its bytes unchanged.
  std::ofstream(pathFromUtf8(path), std::ios::binary)
      << test::readFileBytes(test::dataPath("egf-ratinglist-sample.txt"));
  std::string problem;
  auto l = loadEgdRatingList(path, problem);
  ASSERT_TRUE(l) << problem;
  EXPECT_EQ(l->entries.size(), 51u);
  // On some systems a folder opens as a stream and fails only on reading, so this case is tested
  // apart from the missing file.
  EXPECT_FALSE(loadEgdRatingList(dir, problem));
  EXPECT_EQ(problem, "the file cannot be opened");
}

TEST(EgdRatingList, SearchByAnyWordBeginning) {
  const EgdRatingList& l = sample();
  auto surnames = [&](std::string_view q) {
    std::string s;
    // Surnames are joined in the order the search returns them, so the expectations also fix that
    // order.
    for (int k : searchEgdList(l, q)) s += (s.empty() ? "" : ",") + l.entries[static_cast<std::size_t>(k)].surname;
    return s;
  };
  EXPECT_EQ(surnames("aal"), "Aalto,Aalto,Aaltonen");
  EXPECT_EQ(surnames("AALTO pek"), "Aalto") << "every word must match";
  EXPECT_EQ(surnames("149869"), "Aahs") << "PIN";
  EXPECT_EQ(surnames("bupe"), "Aczel,Adam") << "club";
  EXPECT_EQ(surnames("mn"), "Agvandondov") << "country";
  EXPECT_EQ(surnames("van"), "Aarle,Zon,Zwieten") << "a word inside a name part";
  EXPECT_EQ(surnames("hui"), "") << "only word beginnings";
  // A query without words finds nothing, not the whole list.
  EXPECT_EQ(surnames("  "), "");
  // The exact lookup ignores case and repeated blanks but wants surname and first name together.
  EXPECT_EQ(findEgdName(l, "abdula  SEVDIJA").size(), 1u);
  EXPECT_EQ(findEgdName(l, "Abdula").size(), 0u) << "the whole name";
  // Folding drops accents as well as case, so a name can be found from a plain keyboard.
  EXPECT_EQ(egdSearchFolded("M\xFCller \x8Aimon"), "muller simon");
}

TEST(EgdRatingList, AddedPlayersCarryTheirPinIntoTheResultsFile) {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Cup", "", 3);
  ScriptedMessages m;
  const EgdRatingList& l = sample();
  for (const char* pin : {"14986906", "13633719", "16825589", "10825089"})
    ASSERT_GE(addEgdPlayer(*t, *byPin(l, pin), m), 0) << pin;
  EXPECT_TRUE(m.shown().empty());
  // Index 2 is the third PIN added, and numbers start at 1, hence number 3 below.
  const TPlayer& aarle = t->player(2);
  EXPECT_EQ(aarle.firstName, "Barbara van");
  EXPECT_EQ(aarle.egdPin, "16825589");
  EXPECT_EQ(aarle.rating, 356);
  EXPECT_EQ(t->countryName(aarle.country), "NL");
  EXPECT_EQ(t->clubName(aarle.club), "DBos");
  EXPECT_EQ(aarle.number, 3);
  EXPECT_EQ(aarle.flags, PlayerFlags::Final);

  // Duplicates: the same PIN, or the same names and grade, bring the question; No adds nothing.
  EgdListEntry again = *byPin(l, "14986906");
  // The twin differs only in its PIN, so it can be caught only by names and grade; the first entry
  // is caught by the PIN.
  EgdListEntry twin = again;
  twin.pin = "99999999";
  for (const EgdListEntry* e : {&again, &twin}) {
    // Clearing first lets the count of one apply to this entry alone. After the loop the list
    // therefore holds the twin's question.
    m.clear();
    m.answerNext(Answer::No);
    EXPECT_EQ(addEgdPlayer(*t, *e, m), -1);
    ASSERT_EQ(m.shown().size(), 1u);
    EXPECT_EQ(m.lastCaption(), "My Question");
  }
  EXPECT_NE(m.shown()[0].text.find("allready in your player-data"), std::string::npos) << "the usual question";
  EXPECT_EQ(t->playerCount(), 4);

  // Two rounds played, then the results file: every row carries its PIN.
  test::recomputeAll(*t);
  // The four meet in two full rounds, 0-1 and 2-3, then 0-2 and 3-1, so nobody is left out of the
  // file for not having played.
  test::setGame(*t, 1, 0, 1, GameFlags::BlackWins);
  test::setGame(*t, 1, 2, 3, GameFlags::WhiteWins);
  test::setGame(*t, 2, 0, 2, GameFlags::Jigo);
  test::setGame(*t, 2, 3, 1, GameFlags::BlackWins);
  t->currentRound = 2;
  t->takeCurrentRound = 1;
  // The last date and the fields after it are empty, and the export must still accept the header.
  t->egd = {"C", "Cup", "SE", "Uppsala", "2026-01-10", "", "", "", "", ""};
  test::recomputeAll(*t);
  EgdResults r = egdResultsLines(*t);
  ASSERT_EQ(r.problem, "");
  std::string text;
  for (const auto& line : r.lines) text += line + "\r\n";
  test::EgdCheck c = test::checkEgdResults(text);
  ASSERT_TRUE(c.problems.empty()) << c.problems.front();
  ASSERT_EQ(c.rows.size(), 4u);
  for (const auto& rowRead : c.rows) {
    // Rows are matched by surname because their order in the file need not be the order of adding.
    int i = test::indexOf(*t, rowRead.surname == "Aarle" ? "Aarle" : rowRead.surname);
    ASSERT_GE(i, 0) << rowRead.surname;
    EXPECT_EQ(rowRead.pin, t->player(i).egdPin);
  }
}

TEST(EgdRatingList, PreliminaryByDefaultAndAFullTable) {
  Tournament t;
  t.startNew(0, "Cup", "", 3);
  t.defaultRegistration = PlayerFlags::Preliminary;
  ScriptedMessages m;
  int i = addEgdPlayer(t, *byPin(sample(), "14986906"), m);
  ASSERT_EQ(i, 0);
  // A preliminary player is entered as not playing in all three rounds.
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(t.player(0).games[static_cast<std::size_t>(r)].flags & GameFlags::NotPlaying);
  t.defaultRegistration = PlayerFlags::Final;
  t.currentRound = 2;
  int late = addEgdPlayer(t, *byPin(sample(), "13633719"), m);
  // Only the round already past is marked: with current round 2 that is index 0, while index 1
  // stays open for pairing.
  EXPECT_TRUE(t.player(late).games[0].flags & GameFlags::NotPlaying) << "a final player added in round 2";
  EXPECT_FALSE(t.player(late).games[1].flags & GameFlags::NotPlaying);
  // Two players are already in the table, so counting from 2 fills it exactly to MaxPlayers. The
  // running number keeps the names distinct.
  for (int k = 2; k < MaxPlayers; ++k) {
    auto p = std::make_unique<TPlayer>("P", std::to_string(k), 5, 1, 1);
    t.addPlayer(p);
  }
  EXPECT_EQ(addEgdPlayer(t, *byPin(sample(), "15813842"), m), -1);
  EXPECT_EQ(m.lastText(), "Sorry, no free space in the player-array.");
}

}  // namespace
}  // namespace talvoren
