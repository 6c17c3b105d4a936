// The player import: the line format case by case, line ends, whole files beyond 32 KB, the table limit,
// refused lines, and the import from another tournament file.

#include "reports/import.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <filesystem>
#include <fstream>

#include "files/tournament_file.h"
#include "model/text_conversion.h"
#include "platform/random.h"
#include "report_fixture.h"
#include "support/scripted_messages.h"
#include "support/system.h"
#include "support/test_paths.h"

namespace talvoren {
namespace {

// A tournament that already knows the country "DE" and the club "Go Club".
std::unique_ptr<Tournament> openTournament() {
  // startNew leaves one country, "?", in the table, so "DE" becomes the second entry, and
  // ImportLine counts on that total of two. The 4 is the number of rounds, which the checks on
  // NotPlaying walk through.
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Import", "", 4);
  t->addCountry("DE");
  t->addClub("Go Club");
  return t;
}

// Each row is imported into a fresh tournament, so entries added by one line cannot hide a wrong
// lookup in the next. An empty or absent field has to fall back to its default: "?" for club and
// country, InvalidStrength, rating 0 and the tournament's own registration.
TEST(ImportLine, FieldsOfOneLine) {
  struct Case {
    std::string line;
    std::string surname, firstName;
    Strength strength;
    std::string club, country;
    int16_t rating;
    uint16_t registration;
  };
  const uint16_t Final = PlayerFlags::Final, Prelim = PlayerFlags::Preliminary;
  // Kyu grades are stored as positive numbers and 2 dan as -1. A rating is read from its leading
  // digits: "1850 points" gives 1850, "-5" and "abc" give 0, and 99999 stops at 32767, the largest
  // int16_t. Only a small "p" makes a player preliminary; "P" falls back to the default. A ";"
  // cuts the line wherever it stands, so "O;Brien|Pat|5k" leaves just "O". The last row shows the
  // cuts at 29, 19, 19 and 14 characters.
  const Case cases[] = {
      {"Meier | Hans | 3k | Go Club | NL | 1850 | f", "Meier", "Hans", 3, "Go Club", "NL", 1850, Final},
      {"Meier|Hans|2 dan|Go Club|DE|2100|f ; imported", "Meier", "Hans", -1, "Go Club", "DE", 2100, Final},
      {"|||||", "", "", InvalidStrength, "?", "?", 0, Final},
      {"Solo", "Solo", "", InvalidStrength, "?", "?", 0, Final},
      {"Dutch|Piet|5k|go club|de", "Dutch", "Piet", 5, "Go Club", "DE", 0, Final},
      {"A|B|1k|||-5", "A", "B", 1, "?", "?", 0, Final},
      {"A|B|1k|||abc", "A", "B", 1, "?", "?", 0, Final},
      {"A|B|1k|||1850 points", "A", "B", 1, "?", "?", 1850, Final},
      {"A|B|1k||| +77", "A", "B", 1, "?", "?", 77, Final},
      {"A|B|1k|||99999", "A", "B", 1, "?", "?", 32767, Final},
      {"A|B|1k||||final", "A", "B", 1, "?", "?", 0, Final},
      {"A|B|1k||||P", "A", "B", 1, "?", "?", 0, Final},
      {"A|B|1k||||F", "A", "B", 1, "?", "?", 0, Final},
      {"A|B|1k||||p", "A", "B", 1, "?", "?", 0, Prelim},
      {"O;Brien|Pat|5k", "O", "", InvalidStrength, "?", "?", 0, Final},
      {"  Lee \t|\v Ann \f| 3 k |  Club X |  KR  ", "Lee", "Ann", 3, "Club X", "KR", 0, Final},
      {"\xA0Lee\xA0|Ann", "\xA0Lee\xA0", "Ann", InvalidStrength, "?", "?", 0, Final},
      {"A|B|1k|C|D|5|f|extra|more", "A", "B", 1, "C", "D", 5, Final},
      {std::string(35, 's') + "|" + std::string(25, 'f') + "|10 kyu and more|" + std::string(25, 'c') + "|" +
           std::string(20, 'n') + "|1234567890",
       std::string(29, 's'), std::string(19, 'f'), 10, std::string(19, 'c'), std::string(14, 'n'), 32767, Final},
  };
  for (const Case& c : cases) {
    auto t = openTournament();
    ScriptedMessages m;
    ImportReport r = importPlayersFromTextBytes(*t, c.line + "\r\n", m);
    // This stops the test when nothing was added, because player(0) is read right after it.
    ASSERT_EQ(r.added, 1) << c.line;
    ASSERT_EQ(t->playerCount(), 1);
    const TPlayer& p = t->player(0);
    EXPECT_EQ(p.surname, c.surname) << c.line;
    EXPECT_EQ(p.firstName, c.firstName) << c.line;
    EXPECT_EQ(p.strength, c.strength) << c.line;
    EXPECT_EQ(t->clubName(p.club), c.club) << c.line;
    EXPECT_EQ(t->countryName(p.country), c.country) << c.line;
    EXPECT_EQ(p.rating, c.rating) << c.line;
    EXPECT_EQ(p.flags & (PlayerFlags::Final | PlayerFlags::Preliminary), c.registration) << c.line;
    EXPECT_EQ(p.number, 1);
    // "de" has to find the "DE" already present, which keeps the table at two entries; a new name
    // such as "NL" makes it three.
    EXPECT_EQ(t->countries.size(), c.country == "?" || c.country == "DE" ? 2u : 3u) << c.line << ": no case twin added";
    // A preliminary player is marked as not playing in all four rounds, a final one in none of
    // them.
    for (std::size_t round = 0; round < 4; ++round)
      EXPECT_EQ((p.games[round].flags & GameFlags::NotPlaying) != 0, c.registration == Prelim)
          << c.line;
    // Cutting an overlong field is not reported: the 35-letter surname becomes 29 letters without
    // a message.
    EXPECT_TRUE(m.shown().empty()) << c.line;
  }
}

TEST(ImportText, LineEndsCommentsAndTheLastLine) {
  auto t = openTournament();
  ScriptedMessages m;
  ImportReport r = importPlayersFromTextBytes(*t, "; a list\r\nA\rB\nC\r\n\r\n\n; note\n  \nD|x", m);
  // A, B, C; the blank line is a player with empty fields; D has no line end and is not used, which is said
  EXPECT_EQ(r.added, 4);
  EXPECT_EQ(test::indexOf(*t, "D"), -1);
  EXPECT_EQ(m.lastText(), "1 player was not imported: 1 because the last line has no line end (line 9).");
  // Blanks, a comment or an end-of-file mark (Ctrl-Z) after the last line end are no player: nothing is said.
  for (const char* tail : {"", "  \t", "; the end", "\x1A"}) {
    // The messages object is new for each tail, as one message left from an earlier pass would
    // fail the check for silence.
    ScriptedMessages quiet;
    importPlayersFromTextBytes(*openTournament(), std::string("A\n") + tail, quiet);
    EXPECT_TRUE(quiet.shown().empty()) << '"' << tail << '"';
  }
  for (const char* s : {"A", "B", "C", ""}) EXPECT_GE(test::indexOf(*t, s), 0) << s;
  // The numbers are sorted so that the check does not depend on the order of the player table. The
  // result 1 to 4 without a gap shows that skipped and refused lines use up no number.
  std::vector<int32_t> numbers;
  for (int i = 0; i < t->playerCount(); ++i) numbers.push_back(t->player(i).number);
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST(ImportText, PreliminaryDefaultAndNumbersAfterExistingPlayers) {
  auto t = openTournament();
  test::addPlayers(*t, {{"Old", "", 5, "", ""}});
  // New numbers continue after the highest one present, so the two imported players get 42 and 43
  // rather than 2 and 3.
  t->player(0).number = 41;
  // The default applies only where the line has no registration field: "One" becomes preliminary,
  // while the "f" of "Two" overrides it.
  t->defaultRegistration = PlayerFlags::Preliminary;
  ScriptedMessages m;
  importPlayersFromTextBytes(*t, "New|One|3k\nNew|Two|3k||||f\n", m);
  // These references are taken after the import, since adding players may move the table's
  // storage.
  const TPlayer& one = t->player(test::indexOf(*t, "New", "One"));
  const TPlayer& two = t->player(test::indexOf(*t, "New", "Two"));
  EXPECT_TRUE(one.hasFlag(PlayerFlags::Preliminary));
  EXPECT_EQ(one.number, 42);
  EXPECT_EQ(two.number, 43);
  EXPECT_TRUE(two.hasFlag(PlayerFlags::Final));
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(one.games[static_cast<std::size_t>(r)].flags & GameFlags::NotPlaying);
  EXPECT_EQ(t->player(test::indexOf(*t, "Old")).surname, "Old") << "existing players stay";
}

// A list of n players, one per line, each line about 40 bytes.
std::string playerList(int n) {
  // Surname and rating both carry 1000 + i, so a player found by name can be checked against its
  // own line. Strengths run from 1k to 30k, and clubs and countries repeat, which also exercises
  // the lookup of names already known.
  std::string s;
  for (int i = 0; i < n; ++i)
    s += "Surname" + std::to_string(1000 + i) + " | Firstname | " + std::to_string(1 + i % 30) + "k | Club" +
         std::to_string(i % 7) + " | C" + std::to_string(i % 5) + " | " + std::to_string(1000 + i) + " | f\r\n";
  return s;
}

TEST(ImportText, AWholeFileBeyond32KilobytesKeepsEveryPlayer) {
  const std::string dir = test::scratchDir("import_large");
  const std::string list = playerList(900);
  // The 900 lines come to 49,230 bytes. This guards the test itself: with a shorter list it would
  // pass without ever crossing 32 KB.
  ASSERT_GT(list.size(), 40000u);
  std::ofstream(dir + "/players.txt", std::ios::binary) << list;
  auto t = openTournament();
  ScriptedMessages m;
  ImportReport r = importPlayersFromText(*t, dir + "/players.txt", m);
  EXPECT_EQ(r.added, 900);
  EXPECT_EQ(t->playerCount(), 900);
  // The last line has i = 899, hence rating 1899 and, as 899 % 7 is 3, "Club3". Finding it intact
  // shows that the end of the file was read and not only counted.
  int last = test::indexOf(*t, "Surname1899");
  ASSERT_GE(last, 0);
  EXPECT_EQ(t->player(last).rating, 1899);
  EXPECT_EQ(t->clubName(t->player(last).club), "Club3");
  EXPECT_TRUE(m.shown().empty());
}

TEST(ImportText, DroppedPlayersAreReportedOnce) {
  auto t = openTournament();
  ScriptedMessages m;
  // The count runs like this: 995 players from the list, one from the line of 913 letters, none
  // from the 914, and one from "Short", whose 6 + 907 characters before the ";" are exactly 913.
  // That makes 997, so two of the last five fit below the limit of 999. Those five repeat surnames
  // from the first list, and a repeated name is still added as a player of its own.
  std::string list = playerList(995);
  list += std::string(913, 'k') + "\n";  // kept: exactly 913
  list += std::string(914, 'x') + "\n";  // line 997: refused
  list += "Short|" + std::string(907, 'y') + "; a long comment does not count\n";
  list += playerList(5);  // two fit (999), three do not
  ImportReport r = importPlayersFromTextBytes(*t, list, m);
  EXPECT_EQ(t->playerCount(), MaxPlayers);
  EXPECT_EQ(r.added, 999);
  EXPECT_EQ(r.tableFull, 3);
  EXPECT_EQ(r.tooLongLines, std::vector<int>{997});
  // Both reasons have to share one message, whose total is the sum 3 + 1.
  ASSERT_EQ(m.shown().size(), 1u);
  EXPECT_EQ(m.lastText(),
            "4 players were not imported: 3 because the player table is full (999 players); 1 because the line is "
            "longer than 913 characters (line 997).");
  EXPECT_EQ(m.lastCaption(), "My Error");
}

TEST(ImportText, ArbitraryBytesNeverBreakTheTable) {
  // The fixed seed gives the same bytes on each run, so a failure can be repeated.
  SeededRandom random(7);
  // The set mixes separators, line ends, control characters and bytes above 0x7F. \xC3 followed by
  // \xA9 is a valid UTF-8 letter, while either one alone is not, so both valid and broken
  // sequences turn up. As the elements are chars, sizeof gives their number.
  const char alphabet[] = {'|', ';', '\r', '\n', ' ', '\t', 'a', 'Z', '3', 'k', 'd', '-', '\0', '\xBD', '\xFF', 'p',
                           '\x1B', '\xC3', '\xA9', '\x7F'};
  for (int round = 0; round < 200; ++round) {
    std::string bytes;
    const int length = random.next() % 3000;
    for (int k = 0; k < length; ++k) bytes += alphabet[static_cast<std::size_t>(random.next()) % sizeof alphabet];
    // 1500 letters exceed the limit of 913, so these rounds start with a line that is too long.
    if (round % 10 == 0) bytes.insert(0, 1500, 'L');  // a long first line
    // Half of the rounds go without NUL bytes. A file refused as binary data adds no players, and
    // the loop over the players would then have nothing to check.
    if (round % 2 == 0) bytes.erase(std::remove(bytes.begin(), bytes.end(), '\0'), bytes.end());
    auto t = openTournament();
    ScriptedMessages m;
    ImportReport r = importPlayersFromTextBytes(*t, bytes, m);
    // The tournament starts without players, so the reported number has to equal the table's size,
    // whether the file was accepted or refused.
    ASSERT_EQ(r.added, t->playerCount());
    // There is room for one message about players not imported and one about changed characters,
    // however many lines are affected.
    EXPECT_LE(m.shown().size(), 2u);
    for (int i = 0; i < t->playerCount(); ++i) {
      const TPlayer& p = t->player(i);
      EXPECT_LE(p.surname.size(), SurnameSize);
      EXPECT_LE(p.firstName.size(), FirstNameSize);
      EXPECT_GE(p.rating, 0);
      // Country and club numbers count from 1, so the size of the table is itself a valid number
      // and 0 is not.
      EXPECT_GE(p.country, 1);
      EXPECT_LE(p.country, static_cast<int>(t->countries.size()));
      EXPECT_GE(p.club, 1);
      EXPECT_LE(p.club, static_cast<int>(t->clubs.size()));
      EXPECT_LE(t->countryName(p.country).size(), CountryNameSize);
      EXPECT_LE(t->clubName(p.club).size(), ClubNameSize);
      for (const std::string& text : {p.surname, p.firstName, t->countryName(p.country), t->clubName(p.club)})
        EXPECT_FALSE(hasControlCharacter(text)) << text;
    }
  }
}

TEST(ImportText, Utf8ListsKeepTheirLettersAndChangedNamesAreReportedOnce) {
  // A UTF-8 "ü" becomes the single byte \xFC without a message, because Windows-1252 has that
  // letter; "ř" is not in it, turns into "r" and is reported. Bytes that are not valid UTF-8 are
  // kept as Windows-1252. The surname of 28 letters plus two "ü" is cut after 29 characters, where
  // a cut by bytes would split the first "ü". The literal "\x07" "b" is in two pieces because a
  // hex escape would otherwise take in the "b".
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> surnames;  // Windows-1252, in the order of the lines
    std::string message;                // the "Import" message, empty when none
  } cases[] = {
      {"UTF-8", "M\xC3\xBCller|Hans|3k\nDvo\xC5\x99\xC3\xA1k|Anton\xC3\xADn|2k\n\xC5\x81ukasz|Jan|1k\n",
       {"M\xFCller", "Dvor\xE1k", "Lukasz"},
       "Characters the tournament file cannot hold were replaced by the nearest letters it can in 2 names: "
       "Anton\xEDn Dvor\xE1k (line 2), Jan Lukasz (line 3)."},
      {"Windows-1252", "M\xFCller|Hans|3k\n\xC6sir|Ulf|2k\n", {"M\xFCller", "\xC6sir"}, ""},
      {"a byte-order mark", "\xEF\xBB\xBFMeier|Hans|3k\n", {"Meier"}, ""},
      {"cut by characters", std::string(28, 'a') + "\xC3\xBC\xC3\xBC|x|3k\n", {std::string(28, 'a') + "\xFC"}, ""},
      {"control characters", "Ka\x1B[2Jto|Ann|3k\nLee|Bo\x07" "b|2k\n", {"Ka[2Jto", "Lee"},
       "Control characters (line breaks, tabs, escape codes) were left out of lines 1, 2."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto t = openTournament();
    ScriptedMessages m;
    ImportReport r = importPlayersFromTextBytes(*t, c.bytes, m);
    ASSERT_EQ(r.added, static_cast<int>(c.surnames.size()));
    for (std::size_t k = 0; k < c.surnames.size(); ++k)
      EXPECT_GE(test::indexOf(*t, c.surnames[k]), 0) << c.surnames[k];
    // lastText is asked for only when a message was shown; otherwise an empty text stands for
    // silence.
    EXPECT_EQ(m.shown().empty() ? "" : m.lastText(), c.message);
    if (!c.message.empty()) {
      EXPECT_EQ(m.lastCaption(), "Import");
    }
  }
}

TEST(ImportText, BinaryFilesGiveNoNamesAndATournamentFileGivesItsPlayers) {
  auto t = openTournament();
  ScriptedMessages m;
  // The explicit length is needed because a string built from the bare pointer would end at the
  // first NUL. The - 1 leaves out the terminator that the compiler adds.
  static const char utf16[] = "M\0e\0i\0e\0r\0|\0\n\0";  // "Meier|\n" in UTF-16
  ImportReport r = importPlayersFromTextBytes(*t, std::string(utf16, sizeof utf16 - 1), m);
  EXPECT_FALSE(r.opened);
  EXPECT_EQ(t->playerCount(), 0);
  EXPECT_NE(m.lastText().find("binary data"), std::string::npos) << m.lastText();

  // The same tournament is used again, still empty after the refusal. The text import recognises
  // the bytes of a tournament file by itself and reports that in readAsTournament.
  auto source = test::springCup();
  const std::string bytes = writeTournamentBytes(*source, FontPair{});
  ScriptedMessages m2;
  r = importPlayersFromTextBytes(*t, bytes, m2);
  EXPECT_TRUE(r.readAsTournament);
  EXPECT_EQ(r.added, source->playerCount());
  for (int i = 0; i < source->playerCount(); ++i)
    EXPECT_GE(test::indexOf(*t, source->player(i).surname), 0) << source->player(i).surname;
}

// Every line is a player, so a file of another kind would add a junk player a line: a file of several lines none of
// which has a "|" is refused, and the EGD rating list page is pointed to its own import.
TEST(ImportText, AFileWithoutAnySeparatorIsNoPlayerList) {
  const std::string egdPage = test::readFileBytes(test::dataPath("egf-ratinglist-sample.txt"));
  // A "|" behind a ";" does not count as a separator. Names alone, one a line, are still accepted.
  // In the last row "Lee|Bo" has no line end, so only Kato is added although the file is accepted.
  struct Case {
    const char* what;
    std::string bytes;
    int added;             // -1: refused
    const char* hint;      // in the refusal, "" for none
  } cases[] = {
      {"the EGD page", egdPage, -1, "It looks like the EGD rating list: add its players with Tournament > Import > "
                                    "EGD Rating List... (on the command line: import-egd)."},
      {"a web page", "<html>\r\n<body>\r\nPlayers\r\n</body>\r\n", -1, ""},
      {"a separator in a comment only", "<p>Kato\nLee ; Lee|Bo\n", -1, ""},
      {"names alone, one a line", "Kato\nLee\n\nPark ; late\n", 3, ""},
      {"one name", "Kato\n", 1, ""},
      {"one separator is enough", "Kato\nLee|Bo|2d\n  \n", 3, ""},
      {"the separator on the last line", "Kato\nLee|Bo", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto t = openTournament();
    // Set by hand after the setup, so that the check further down can tell whether a refused
    // import touched the document.
    t->saved = 1;
    ScriptedMessages m;
    ImportReport r = importPlayersFromTextBytes(*t, c.bytes, m);
    // Accepted rows stop here. Their messages are not checked, as the last row rightly reports its
    // unfinished line.
    if (c.added >= 0) {
      EXPECT_TRUE(r.opened);
      EXPECT_EQ(r.added, c.added);
      continue;
    }
    EXPECT_FALSE(r.opened);
    EXPECT_EQ(t->playerCount(), 0);
    EXPECT_EQ(t->saved, 1);
    ASSERT_EQ(m.shown().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests how the
    // message begins.
    EXPECT_EQ(m.lastText().rfind("The file does not look like a list of players: none of its ", 0), 0u) << m.lastText();
    // An empty hint is found in any text, so this line proves nothing for such rows; the next
    // check makes sure that they do not mention the EGD import.
    EXPECT_NE(m.lastText().find(c.hint), std::string::npos) << m.lastText();
    if (*c.hint == '\0') {
      EXPECT_EQ(m.lastText().find("EGD"), std::string::npos) << m.lastText();
    }
    EXPECT_EQ(m.lastCaption(), "File Error");
  }
}

TEST(ImportText, AFileThatCannotBeOpenedChangesNothing) {
  const std::string dir = test::scratchDir("import_missing");
  // The directory itself is one of the paths. Opening a pipe that has no writer can block, so a
  // test that hangs here points to an import that opens the path before looking at its kind.
  std::vector<std::string> paths{dir + "/none.txt", dir};
  for (const std::string& special : test::nonRegularFiles(dir)) paths.push_back(special);  // a pipe, a device
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    auto t = openTournament();
    t->saved = 1;
    ScriptedMessages m;
    ImportReport r = importPlayersFromText(*t, path, m);
    EXPECT_FALSE(r.opened);
    EXPECT_EQ(m.lastText(), "Unable to open file");
    EXPECT_EQ(m.lastCaption(), "File Error");
    EXPECT_EQ(t->playerCount(), 0);
    EXPECT_EQ(t->saved, 1) << "no recalculation";

    // The second way in is tried on the same tournament, which the first attempt must have left as
    // it was. Separate messages let the count of exactly one be checked.
    ScriptedMessages m2;
    EXPECT_FALSE(importPlayersFromTournament(*t, path, m2).opened);
    EXPECT_EQ(m2.lastText(), "Unable to open file");
    EXPECT_EQ(m2.shown().size(), 1u);
    EXPECT_EQ(t->saved, 1) << "no recalculation";
  }
}

TEST(ImportText, AFileLargerThanAnyListIsRefusedUnread) {
  const std::string dir = test::scratchDir("import_huge");
  std::ofstream(dir + "/huge.txt", std::ios::binary) << "Meier|Hans|3k\n";
  // The file is extended to 16,777,217 bytes, one more than 16 MB, and the added bytes read as
  // zeros. The message about the size, not the one about binary data, shows that the size is
  // checked first.
  std::filesystem::resize_file(dir + "/huge.txt", (std::uintmax_t{16} << 20) + 1);
  auto t = openTournament();
  ScriptedMessages m;
  EXPECT_FALSE(importPlayersFromText(*t, dir + "/huge.txt", m).opened);
  EXPECT_EQ(m.lastText(), "The file is larger than 16 MB, more than any list of players can be. Nothing is imported.");
  EXPECT_EQ(t->playerCount(), 0);
}

TEST(ImportTournament, CopiesPlayersWithoutTheirGames) {
  auto source = test::springCup();
  int tanaka = test::indexOf(*source, "Tanaka");
  // Joker has to survive the import and SuperBar has to be dropped; the exact comparison of the
  // flags below checks both.
  source->player(tanaka).flags |= PlayerFlags::Joker | PlayerFlags::SuperBar;
  source->player(tanaka).info = "guest";
  source->player(tanaka).rating = 2400;
  source->player(test::indexOf(*source, "Meier")).flags = PlayerFlags::Preliminary;
  const std::string dir = test::scratchDir("import_tournament");
  // writeTournamentFile takes its target from filePath, so the path has to be set before the call.
  source->filePath = dir + "/source.tur";
  ScriptedMessages m;
  ASSERT_EQ(writeTournamentFile(*source, FontPair{}, m), 1);

  auto t = openTournament();
  t->addCountry("jp");  // the source's "JP" matches it apart from letter case
  test::addPlayers(*t, {{"Host", "", 5, "", ""}});
  t->player(0).number = 100;
  // The receiving tournament decides the registration, so the imported players become preliminary
  // whatever they were in the source.
  t->defaultRegistration = PlayerFlags::Preliminary;
  ImportReport r = importPlayersFromTournament(*t, source->filePath, m);
  EXPECT_EQ(r.added, 9);
  ASSERT_EQ(t->playerCount(), 10);
  const TPlayer& p = t->player(test::indexOf(*t, "Tanaka"));
  EXPECT_EQ(p.flags, PlayerFlags::Joker | PlayerFlags::AsianName | PlayerFlags::Preliminary);
  EXPECT_EQ(p.info, "guest");
  EXPECT_EQ(p.rating, 2400);
  // The spelling already in the receiving table wins over the source's "JP".
  EXPECT_EQ(t->countryName(p.country), "jp");
  EXPECT_EQ(t->clubName(p.club), "Tokyo");
  // Only the lower bound is checked, since the exact number depends on the order in which the
  // players are added.
  EXPECT_GT(p.number, 100);
  // The loop goes on past the tournament's four rounds to show that the later game records carry
  // no NotPlaying mark.
  for (int k = 0; k < MaxRounds; ++k) {
    EXPECT_EQ(p.games[static_cast<std::size_t>(k)].opponent, NoOpponent);
    EXPECT_EQ((p.games[static_cast<std::size_t>(k)].flags & GameFlags::NotPlaying) != 0, k < 4);
  }
  const TPlayer& ito = t->player(test::indexOf(*t, "Ito", "Ken"));
  // Entry 1 is the "?" entry, which stands for a country or club that is not given.
  EXPECT_EQ(ito.country, 1);
  EXPECT_EQ(ito.club, 1);
  EXPECT_EQ(t->countryName(t->player(test::indexOf(*t, "Novak")).country), "CZ");
  EXPECT_TRUE(m.shown().empty());
}

TEST(ImportTournament, ControlCharactersOfTheOtherFileAreLeftOutAndNamed) {
  auto source = test::springCup();
  TPlayer& forged = source->player(test::indexOf(*source, "Tanaka"));
  // The line break sits inside the name, so leaving it out gives "Tanaka" again and the player can
  // be found below.
  forged.surname = "Tana\r\nka";
  forged.info = "a\tb";
  const std::string dir = test::scratchDir("import_tournament_controls");
  source->filePath = dir + "/source.tur";
  ScriptedMessages m;
  ASSERT_EQ(writeTournamentFile(*source, FontPair{}, m), 1);
  auto t = openTournament();
  ImportReport r = importPlayersFromTournament(*t, source->filePath, m);
  // Two fields of this player were changed, but the player is named only once.
  ASSERT_EQ(r.controlNames.size(), 1u);
  const TPlayer& p = t->player(test::indexOf(*t, "Tanaka"));
  EXPECT_EQ(p.info, "ab");
  EXPECT_NE(importChangesMessage(r).find("left out of the names of"), std::string::npos);
  EXPECT_EQ(m.lastCaption(), "Import");
}

TEST(Import, AFinalPlayerImportedInALaterRoundDoesNotPlayTheRoundsBefore) {
  // As a player entered by hand in round 3 of 4: not playing rounds 1 and 2 (half a point each), playing 3 and 4.
  auto source = test::springCup();
  const std::string dir = test::scratchDir("import_late");
  source->filePath = dir + "/source.tur";
  ScriptedMessages m;
  // The file is written once and serves the pass that imports from a tournament; the other pass
  // uses text lines.
  ASSERT_EQ(writeTournamentFile(*source, FontPair{}, m), 1);
  for (bool fromTournament : {false, true}) {
    auto t = openTournament();
    t->setCurrentRound(3);
    if (fromTournament) {
      ASSERT_GT(importPlayersFromTournament(*t, source->filePath, m).added, 0);
    } else {
      // One line states "f" and the other relies on the default, as both ways of becoming final
      // have to skip the earlier rounds.
      importPlayersFromTextBytes(*t, "Late|Text|20k||||f\nLate|Default|20k\n", m);
    }
    ASSERT_GT(t->playerCount(), 0);
    for (int i = 0; i < t->playerCount(); ++i) {
      const TPlayer& p = t->player(i);
      for (int r = 0; r < 4; ++r)
        EXPECT_EQ((p.games[static_cast<std::size_t>(r)].flags & GameFlags::NotPlaying) != 0, r < 2)
            << p.surname << " " << p.firstName << " round " << r + 1;
      // Scores are kept in quarter points: two missed rounds at half a point each make one point,
      // which is 4.
      EXPECT_EQ(p.mms, p.smms + 4) << p.surname << " " << p.firstName;
      EXPECT_EQ(t->currentGame(i).opponent, NoOpponent);
    }
    // Nobody is paired by the import, so each player has to be in the list of free players for the
    // current round.
    EXPECT_EQ(t->freePlayers.size(), static_cast<std::size_t>(t->playerCount()));
  }
}

TEST(ImportTournament, NotATournamentFileAddsNobody) {
  const std::string dir = test::scratchDir("import_not_tournament");
  std::ofstream(dir + "/list.tur", std::ios::binary) << "Meier|Hans|3k\n";
  auto t = openTournament();
  ScriptedMessages m;
  ImportReport r = importPlayersFromTournament(*t, dir + "/list.tur", m);
  // The file could be read, so opened is true although it held no tournament. Unlike the text
  // import, this one does not try the other format: the valid player line adds nobody. A missing
  // file, below, leaves opened false.
  EXPECT_TRUE(r.opened);
  EXPECT_EQ(r.added, 0);
  EXPECT_EQ(t->playerCount(), 0);
  ScriptedMessages m2;
  EXPECT_FALSE(importPlayersFromTournament(*t, dir + "/none.tur", m2).opened);
  EXPECT_EQ(m2.lastText(), "Unable to open file");
}

}  // namespace
}  // namespace talvoren
