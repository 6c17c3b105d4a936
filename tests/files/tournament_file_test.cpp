/*
 * Exercises the tournament file format in both directions: a document is turned into bytes, the
 * bytes are read back, and the outcome is compared with the source, a stored golden file or an
 * expected refusal. Bytes of the current format come from writeTournamentBytes; older versions and
 * files to be damaged come from writeLegacy, which also gives the offsets of named items. Reading
 * goes through readTournamentBytes, which reports through ScriptedMessages and fills the caller's
 * fonts, or through parseTournamentFile where the exact error matters. A refused read must return
 * null, show its message and leave the fonts untouched.
 */
#include "files/tournament_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>

#include "files/file_fixtures.h"
#include "model/scores.h"
#include "model/version.h"
#include "support/scripted_messages.h"
#include "support/test_paths.h"

namespace talvoren {
namespace {

using test::LegacyFile;
using test::LegacyOptions;
using test::patchWord;
using test::playerBySurname;
using test::sampleFonts;
using test::sampleTournament;
using test::writeLegacy;

// Compared character by character with what the reader shows, so the wording here has to stay
// identical to the reader's own text.
const char* const NotATournament = "Not a saved tournament or saved by an very old version (before 1.2)";

// A font pair that no file holds, to see whether a read changed the caller's fonts.
FontPair markerFonts() {
  FontPair f;
  // Each font gets a mark of its own, so a test can tell which of the two was overwritten.
  f.screen.faceName = "Marker";
  f.printer.height = 77;
  return f;
}

/// A message without the reason the reader puts under it (after a blank line).
std::string withoutReason(const std::string& text) { return text.substr(0, text.find("\n\n")); }

// Gives text and caption of the messages in the order they were shown, so that comparing with an
// expected list also checks their number and order. The reason is cut off because it changes with
// the kind and place of the damage; a message without a blank line stays whole, since find() then
// gives npos.
std::vector<std::pair<std::string, std::string>> shownMessages(const ScriptedMessages& m) {
  std::vector<std::pair<std::string, std::string>> v;
  for (const auto& s : m.shown()) v.emplace_back(withoutReason(s.text), s.caption);
  return v;
}

// The first offset at which two byte strings differ, for readable failures.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // Both indexes at the end means same length and same bytes. If one string is merely the start of
  // the other, the loop stops at the shorter length: "abc" and "abcd" give "sizes 3 and 4, first
  // difference at byte 3".
  if (i == a.size() && i == b.size()) return "equal";
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
         std::to_string(i);
}

// ---- what the writer produces

std::unique_ptr<Tournament> smallTournament() {
  // The smallest document with a game in it: two players who met in round 1. Its bytes are pinned
  // by the golden file, so changing any stored value here means renewing that file too.
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Golden", "", 2);
  t->countries = {"?", "NL"};
  for (const char* name : {"Aa", "Bb"}) {
    auto p = std::make_unique<TPlayer>(name, "X", 5, 1, 2);
    // Read before the player is added, so the second player gets a number above the first one's
    // and no two are alike.
    p->number = t->highestNumber() + 1;
    p->flags = PlayerFlags::Final;
    p->smms = 120;
    t->addPlayer(p);
  }
  // The opponent is an index into the player table, and the two records must name each other, or
  // the reader refuses the file. Both carry the same result, BlackWins, and differ in the colour
  // of the player who owns the record.
  t->player(0).games[0] = {1, GameFlags::BlackWins | GameFlags::Black, 0, 1};
  t->player(1).games[0] = {0, GameFlags::BlackWins | GameFlags::White, 0, 1};
  return t;
}

TEST(TournamentFileWriter, StartsWithTheTournamentFrameAndVersion22) {
  auto t = smallTournament();
  std::string bytes = writeTournamentBytes(*t, FontPair{});
  // The byte before each text is its length: 0x0A for the ten letters of "Tournament", 0x02 for
  // "22", 0x06 for "Golden". In front stand the reference byte of an object written out in full
  // and its opening '['. The length byte of the version is a literal of its own because in
  // "\x0222" the hex escape would run on into the digits.
  const std::string start = std::string("\x02\x5B\x0A", 3) + "Tournament" + "\x02" + "22" + "\x06" + "Golden";
  EXPECT_EQ(bytes.substr(0, start.size()), start);
  EXPECT_EQ(t->fileVersion, 0) << "the in-memory form leaves the document alone";
  EXPECT_EQ(t->lastSavedWith, "not saved");
}

TEST(TournamentFileWriter, SmallDocumentMatchesTheGoldenFile) {
  auto t = smallTournament();
  std::string bytes = writeTournamentBytes(*t, FontPair{});
  const std::string golden = test::dataPath("files/small-v22.tur");
  // With this variable set, to whatever value, the run replaces the golden file by the current
  // output, and the comparison at the end then agrees by construction. Such a run therefore proves
  // nothing about the format; the changed bytes have to be looked at separately.
  if (std::getenv("TALVOREN_UPDATE_GOLDEN")) {
    // The stream is a temporary, so it is flushed and closed at the end of the statement. The read
    // further down relies on that.
    std::ofstream(golden, std::ios::binary) << bytes;
    // The fuzzer's seeds: valid files of the versions that differ most.
    const std::string corpus = test::dataPath("fuzz-corpus/");
    auto sample = sampleTournament();
    std::ofstream(corpus + "small-v22.tur", std::ios::binary) << bytes;
    std::ofstream(corpus + "empty-v22.tur", std::ios::binary) << writeTournamentBytes(Tournament{}, FontPair{});
    std::ofstream(corpus + "sample-v22.tur", std::ios::binary) << writeTournamentBytes(*sample, sampleFonts());
    // Version 3 already has ratings but lacks player numbers and info; version 14 has both and is
    // the last one without fonts at the end. writeTournamentBytes produces version 22, so these
    // come from the fixture.
    for (int v : {3, 14}) {
      LegacyOptions o;
      o.version = v;
      std::ofstream(corpus + "sample-v" + std::to_string(v) + ".tur", std::ios::binary)
          << writeLegacy(*sample, sampleFonts(), o).bytes;
    }
  }
  std::string want = test::readFileBytes(golden);
  // Stops with the path of the golden file, as a byte comparison against nothing would hide the
  // real cause.
  ASSERT_FALSE(want.empty()) << golden;
  EXPECT_EQ(bytes, want) << firstDifference(bytes, want);
}

TEST(TournamentFileWriter, FollowsTheLayoutTableItemByItem) {
  auto t = sampleTournament();
  t->lastSavedWith = ProgramNameAndVersion;  // what the writer puts there
  std::string bytes = writeTournamentBytes(*t, sampleFonts());
  // With default options the fixture writes the current version. Equality here also vouches for
  // the files that the damage tests patch: they have the same layout as those the program saves.
  std::string layout = writeLegacy(*t, sampleFonts()).bytes;
  EXPECT_EQ(bytes, layout) << firstDifference(bytes, layout);
}

TEST(TournamentFileWriter, NeverWritesTheListEndMarkerAsAnEntry) {
  // "_end" inside a list would end it early and shift every later country and club of the file.
  auto t = smallTournament();
  t->countries = {"?", "_end", "NL"};
  // Country numbers count from 1, so 3 stands for "NL". Had the list ended at the second entry,
  // this number would no longer lead to "NL".
  t->player(1).country = 3;
  ScriptedMessages m;
  FontPair fonts;
  auto back = readTournamentBytes(writeTournamentBytes(*t, fonts), fonts, m);
  ASSERT_NE(back, nullptr);
  // The writer changes the spelling to "_End" and keeps the entry, so the entries after it keep
  // their numbers.
  EXPECT_EQ(back->countries, (std::vector<std::string>{"?", "_End", "NL"}));
  EXPECT_EQ(back->countryName(back->player(playerBySurname(*back, "Bb")).country), "NL");
}

// ---- round trips

TEST(TournamentFileRoundTrip, WriteReadWriteGivesTheSameBytesAndDocument) {
  auto t = sampleTournament();
  const FontPair fonts = sampleFonts();
  std::string first = writeTournamentBytes(*t, fonts);

  // Starts from fonts that differ from the saved ones; otherwise the font checks below would pass
  // even if the read never touched them.
  FontPair readFonts = markerFonts();
  ScriptedMessages m;
  auto back = readTournamentBytes(first, readFonts, m);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(m.shown().empty());
  test::expectSameDocument(*back, *t);
  // From here on come the values that belong to the load and not to the source document: the
  // writer's program name, the version found in the file, and the state of a document that equals
  // its file, with no recomputation pending.
  EXPECT_EQ(back->lastSavedWith, ProgramNameAndVersion);
  EXPECT_EQ(back->fileVersion, 22);
  EXPECT_EQ(back->saved, 1);
  EXPECT_EQ(back->loadStatus, 0);
  EXPECT_EQ(back->pendingRecompute, 0);
  EXPECT_TRUE(back->filePath.empty());
  EXPECT_EQ(readFonts.screen, fonts.screen);
  EXPECT_EQ(readFonts.printer, fonts.printer);
  // A country that cannot be resolved to a name is no reason to refuse the file. It is shown with
  // the error text, and the field itself survives the round trip.
  EXPECT_EQ(back->countryName(back->player(playerBySurname(*back, "Fischer")).country), "? (error)");

  // The second write starts from the document and fonts that were read, so an item that the reader
  // dropped, changed or filled with a default shows up as a differing byte.
  std::string second = writeTournamentBytes(*back, readFonts);
  EXPECT_EQ(first, second) << firstDifference(first, second);
}

TEST(TournamentFileRoundTrip, NewEmptyTournamentKeepsItsSettings) {
  Tournament fresh;
  // No startNew() and no players: the lists hold just their placeholder and every count is at its
  // lowest.
  std::string bytes = writeTournamentBytes(fresh, FontPair{});
  ScriptedMessages m;
  FontPair fonts = markerFonts();
  auto back = readTournamentBytes(bytes, fonts, m);
  ASSERT_NE(back, nullptr);
  test::expectSameDocument(*back, fresh);
  EXPECT_EQ(back->countries, std::vector<std::string>{"?"});
  EXPECT_EQ(back->clubs, std::vector<std::string>{"?"});
  EXPECT_EQ(back->playerCount(), 0);
  // A default FontPair is stored like any other, so reading it back replaces the marker fonts by
  // the default ones.
  EXPECT_EQ(fonts.screen, defaultScreenFont());
  EXPECT_EQ(fonts.printer, defaultPrinterFont());
}

// InvalidStrength has to pass the reader's range check, although a value such as 40 is refused as
// past 35 kyu. Without that exception a tournament with such an import could be saved but not
// opened again.
TEST(TournamentFileRoundTrip, APlayerWithAnUnreadableImportedGradeLoadsAgain) {
  Tournament t;
  t.startNew(0, "Import", "", 3);
  auto p = std::make_unique<TPlayer>("Unknown", "Grade", InvalidStrength, 1, 1);
  p->flags = PlayerFlags::Final;
  ASSERT_EQ(t.addPlayer(p), 1);
  std::string bytes = writeTournamentBytes(t, FontPair{});
  ScriptedMessages m;
  FontPair fonts;
  auto back = readTournamentBytes(bytes, fonts, m);
  ASSERT_NE(back, nullptr) << m.lastText();
  EXPECT_EQ(back->player(0).strength, InvalidStrength);
}

TEST(TournamentFileRoundTrip, AFullTableAtEveryCapacity) {
  // 999 players, 18 rounds, 100 unwanted pairings, all 8 criteria, every text at its full length.
  Tournament t;
  // All texts have exactly the length of their limit, so a limit that is one too small in the
  // reader would cut a character and fail the comparison.
  t.startNew(1, std::string(TitleSize, 'T'), std::string(DescriptionSize, 'D'), MaxRounds);
  t.currentRound = MaxRounds;
  t.placementCriteria = {7, 1, 2, 3, 4, 5, 6, 7};
  t.algorithmOptions.ratingRounds.fill(1);
  t.countries = {"?", std::string(CountryNameSize, 'C')};
  t.clubs = {"?", std::string(ClubNameSize, 'K')};
  for (int i = 0; i < MaxPlayers; ++i) {
    auto p = std::make_unique<TPlayer>();
    // Four digits, 1000 to 1998, follow the filler, which fills the field exactly and still gives
    // each player a different surname.
    p->surname = std::string(SurnameSize - 4, 'S') + std::to_string(1000 + i);
    p->firstName = std::string(FirstNameSize, 'F');
    p->info = std::string(InfoSize, 'I');
    // Runs through every strength from -6 to 35: i = 0 gives -6, i = 41 gives 35, and i = 42
    // starts again at -6.
    p->strength = static_cast<Strength>(i % 42 - 6);
    p->country = 2;
    p->club = 2;
    p->number = 100000 + i;
    ASSERT_EQ(t.addPlayer(p), 1);
  }
  for (int r = 0; r < MaxRounds; ++r)
    for (int i = 0; i < MaxPlayers; ++i) {
      // In the first round (r = 0) odd indexes play the one above and even ones the one below:
      // 1-2, 3-4, up to 997-998, while 0 gets -1. In the next round it is 0-1, 2-3 and so on, and
      // 998 gets 999. Both ends fall outside the table and become a bye, so each round has exactly
      // one, and the remaining opponents name each other as the reader demands.
      int o = (i + r + 1) % 2 == 0 ? i + 1 : i - 1;  // neighbours, shifted every round
      if (o < 0 || o >= MaxPlayers) o = Bye;
      t.player(i).games[static_cast<std::size_t>(r)] = {static_cast<int16_t>(o), GameFlags::Jigo, 0, 0};
    }
  for (int k = 0; k < MaxUnwanted; ++k)
    t.unwanted.push_back({static_cast<int16_t>(k), static_cast<int16_t>(998 - k), 1, 0});
  // Games and criteria were put straight into the fields, so the flags are set by hand for
  // recompute() to work from. The scores must be settled before saving, as the loaded document is
  // compared with this one.
  t.pendingRecompute = PendingRecompute::AllScores | PendingRecompute::CriteriaChanged;
  recompute(t);

  std::string bytes = writeTournamentBytes(t, sampleFonts());
  ScriptedMessages m;
  FontPair fonts;
  auto back = readTournamentBytes(bytes, fonts, m);
  ASSERT_NE(back, nullptr) << parseTournamentFile(bytes).detail;
  test::expectSameDocument(*back, t);
  std::string again = writeTournamentBytes(*back, fonts);
  EXPECT_EQ(again, bytes) << firstDifference(again, bytes);
}

// ---- older versions

struct Item {
  // One stored setting with the first format version that holds it. The check expects the source's
  // value when the file's version is at least that, and the reader's default otherwise.
  int from;
  const char* name;
  std::function<void(const Tournament& got, const Tournament& src, bool present)> check;
};

// The field name serves as member access and, through #field, as the label in failures; it may be
// a path such as algorithmOptions.groupPower. A default with a comma in it needs parentheses
// around it, because the preprocessor splits arguments at commas even inside angle brackets and
// braces.
#define ITEM(from, field, absent)                                              \
  Item {                                                                       \
    from, #field, [](const Tournament& g, const Tournament& s, bool present) { \
      if (present)                                                             \
        EXPECT_EQ(g.field, s.field) << #field;                                 \
      else                                                                     \
        EXPECT_EQ(g.field, absent) << #field << " default";                    \
    }                                                                          \
  }

// A new stored setting belongs in this table with the version that introduced it. Items from
// version 1 are present in every version the test tries, so their default column is never
// compared. Rating rounds, unwanted pairings, fonts and player fields follow rules of their own
// and are checked in the test itself.
const std::vector<Item>& versionedItems() {
  static const std::vector<Item> items = {
      ITEM(1, title, ""),
      ITEM(16, description, ""),
      ITEM(17, createdWith, "?"),
      ITEM(17, lastSavedWith, "?"),
      ITEM(18, ratingFileNameParts, RatingFileNameParts{}),
      ITEM(1, numberOfRounds, 0),
      ITEM(1, currentRound, 0),
      ITEM(1, resultsWindowOptions, 0),
      ITEM(1, newRoundFlags, 0),
      ITEM(1, forcedPairingFlags, 0),
      ITEM(1, autoColor, 0),
      ITEM(2, defaultRegistration, PlayerFlags::Final),
      ITEM(2, winnersPlaces, -1),
      ITEM(2, winnersMinWins, -1),
      ITEM(9, winnersNoNamesTwice, 0),
      ITEM(11, winnerGroups, std::list<WinnerGroup>{}),
      ITEM(1, placementCriteria, (std::array<int16_t, 8>{})),
      ITEM(1, extraCriteria, (std::array<int16_t, 3>{})),
      ITEM(1, lowerBar, 0),
      ITEM(1, upperBar, 0),
      ITEM(1, takeCurrentRound, 0),
      ITEM(1, handicapGroupStrategy, (std::array<int16_t, 5>{})),
      ITEM(1, handicapFlags, 0),
      ITEM(9, handicapRounding, 4),
      ITEM(1, handicapStrengthLimit, 0),
      ITEM(18, handicapInTieBreaks, 1),
      ITEM(18, handicapLimitOn, 0),
      ITEM(18, handicapMax, 18),
      ITEM(1, smmsFollowsStrength, 0),
      ITEM(1, handicapSwitch, 0),
      ITEM(19, roundDownNotPlaying, 0),
      ITEM(1, algorithmOptions.repeatWeight, 0),
      ITEM(1, algorithmOptions.groupWeight, 0),
      ITEM(1, algorithmOptions.groupPower, 0.0),
      ITEM(1, algorithmOptions.oddManWeight, 0),
      ITEM(1, algorithmOptions.seedingWeight, 0),
      ITEM(1, algorithmOptions.seedTopGroupOnly, 0),
      ITEM(1, algorithmOptions.colourWeight, 0),
      ITEM(1, algorithmOptions.countryWeight, 0),
      ITEM(1, algorithmOptions.clubWeight, 0),
      ITEM(1, algorithmOptions.strengthWeight, 0),
      ITEM(1, algorithmOptions.strengthDiffFrom, 0),
      ITEM(1, algorithmOptions.reserved, 0),
      ITEM(1, algorithmOptions.topGroupAuto, 0),
      ITEM(1, algorithmOptions.topGroupStart, 0),
      ITEM(4, algorithmOptions.weakOddManOff, 1),
      ITEM(4, algorithmOptions.weakOddManWeight, 70),
      ITEM(5, algorithmOptions.repeatMmsDiff, -1),
      ITEM(7, algorithmOptions.topGroupAutoMode, 1),
      ITEM(7, algorithmOptions.topGroupMinPlayers, 0),
      ITEM(8, algorithmOptions.drawStrategy, 1),
      ITEM(8, algorithmOptions.settingStrategy, 1),
      ITEM(6, markWithoutFight, 0),
      ITEM(17, checkcardForNewPlayers, 0),
      ITEM(20, printInfoInControlList, 0),
      ITEM(8, checkPairingLimit, 4),
      ITEM(11, walllistShowsCountry, 0),
      ITEM(12, pairingPrintOption, 1),
      ITEM(12, showProgressWindow, 0),
      ITEM(13, exportWithTabs, 1),
      ITEM(15, printMargins, (std::array<float, 4>{})),
      ITEM(1, countries, std::vector<std::string>{}),
      ITEM(1, clubs, std::vector<std::string>{}),
  };
  return items;
}
#undef ITEM

// A game as seen from one player, with the opponent by name so that a re-sorted table compares equal.
std::vector<std::string> gamesByName(const Tournament& t, int i) {
  std::vector<std::string> v;
  // Goes through all the stored records, not just the rounds played, so leftovers in unused rounds
  // count as a difference too.
  for (const GameRecord& g : t.player(i).games) {
    // Negative values are codes such as a bye and not indexes, so they are printed as numbers. The
    // first player of smallTournament() gives "Bb/", then the flags, then "/0/1" for handicap and
    // board.
    std::string o = g.opponent >= 0 ? t.player(g.opponent).surname : std::to_string(g.opponent);
    v.push_back(o + "/" + std::to_string(g.flags) + "/" + std::to_string(g.handicap) + "/" + std::to_string(g.board));
  }
  return v;
}

// Names instead of indexes, for the same reason as with the games: a pairing must still mean the
// same two people after the table was sorted anew. The order of the list, and of the two players
// within a pairing, still has to match.
std::vector<std::string> unwantedByName(const Tournament& t) {
  std::vector<std::string> v;
  for (const auto& u : t.unwanted)
    v.push_back(t.player(u.player1).surname + "-" + t.player(u.player2).surname + "/" + std::to_string(u.forbidden) +
                "/" + std::to_string(u.validUpToRound));
  return v;
}

TEST(TournamentFileReader, OlderVersionsGetTheDefaultsOfWhatTheyLack) {
  auto src = sampleTournament();
  // Includes versions that introduce items and versions just before a change, such as 14 and 15
  // for the fonts, or 9, the last one before the rating rounds got a value each.
  for (int v : {1, 3, 9, 11, 14, 15, 18, 21, 22}) {
    SCOPED_TRACE("version " + std::to_string(v) + " (" + test::legacyVersionText(v) + ")");
    LegacyOptions o;
    o.version = v;
    FontPair fonts = markerFonts();
    ScriptedMessages m;
    auto got = readTournamentBytes(writeLegacy(*src, sampleFonts(), o).bytes, fonts, m);
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(m.shown().empty());
    EXPECT_EQ(got->fileVersion, v);
    for (const Item& item : versionedItems()) item.check(*got, *src, v >= item.from);

    // Versions 3 to 9 know a single yes or no, which the reader puts into the first round as 1 or
    // 0; earlier versions have nothing, and all rounds stay 0. A source value of 5 for round 1
    // would thus come back as 1 from version 9 and as 5 from version 10.
    std::array<int16_t, MaxRounds> rating{};
    if (v >= 10)
      rating = src->algorithmOptions.ratingRounds;
    else if (v >= 3)
      rating[0] = src->algorithmOptions.ratingRounds[0] != 0;
    EXPECT_EQ(got->algorithmOptions.ratingRounds, rating);

    EXPECT_EQ(unwantedByName(*got), v >= 21 ? unwantedByName(*src) : std::vector<std::string>{});
    // Before version 15 the file has no fonts, and a successful read then leaves the caller's own
    // in place.
    EXPECT_EQ(fonts.screen, v >= 15 ? sampleFonts().screen : markerFonts().screen);
    EXPECT_EQ(fonts.printer, v >= 15 ? sampleFonts().printer : markerFonts().printer);

    ASSERT_EQ(got->playerCount(), src->playerCount());
    for (int i = 0; i < src->playerCount(); ++i) {
      const TPlayer& s = src->player(i);
      // The table may come back in another order, so players are matched by surname. That needs a
      // sample in which no surname occurs twice.
      int k = playerBySurname(*got, s.surname);
      ASSERT_GE(k, 0) << s.surname;
      const TPlayer& g = got->player(k);
      EXPECT_EQ(g.firstName, s.firstName);
      EXPECT_EQ(g.strength, s.strength);
      EXPECT_EQ(g.country, s.country);
      EXPECT_EQ(g.club, s.club);
      EXPECT_EQ(g.flags, s.flags);
      EXPECT_EQ(g.smms, s.smms);
      EXPECT_EQ(gamesByName(*got, k), gamesByName(*src, i)) << s.surname;
      EXPECT_EQ(g.rating, v >= 3 ? s.rating : 0) << s.surname;
      // Versions before 11 store no numbers. The reader then counts from 1 in the order of the
      // file, which is the order of the source table: index 0 becomes number 1.
      EXPECT_EQ(g.number, v >= 11 ? s.number : i + 1) << s.surname << ": numbered in file order";
      EXPECT_EQ(g.info, v >= 14 ? s.info : "") << s.surname;
    }
  }
}

// Old files name the program version, and each known name maps to a format number, with V1.4 and
// V1.41 sharing 3. Other texts are read as a number at the start, so "10 beta" gives 10 and an
// unknown name gives 0. A number too long for an int ends at 100000, which is still refused as too
// new and does not wrap round to a version that would be accepted.
TEST(TournamentFileReader, VersionTexts) {
  struct Case {
    const char* text;
    int version;
  } cases[] = {
      {"Talvoren, V1.2", 1},
      {"Talvoren, V1.3", 2},
      {"Talvoren, V1.4", 3},
      {"Talvoren, V1.41", 3},
      {"Talvoren, V1.5", 4},
      {"Talvoren, V1.6", 5},
      {"Talvoren, V1.61", 6},
      {"Talvoren, V1.62", 7},
      {"Talvoren, V1.63", 8},
      {"Talvoren, V2.0", 9},
      {"Talvoren, V2.5", 0},
      {"22", 22},
      {"  +17", 17},
      {"10 beta", 10},
      {"-4", -4},
      {"", 0},
      {"V22", 0},
      {"99999999999999", 100000},
  };
  for (const auto& c : cases) EXPECT_EQ(versionFromText(c.text), c.version) << '"' << c.text << '"';
}

// A version the reader cannot use brings two messages in a fixed order: first the special one,
// then the general refusal. Zero and unreadable text are treated alike, while a version above 22
// is told apart as a newer format.
TEST(TournamentFileReader, RefusedVersionsShowTheirMessages) {
  auto t = smallTournament();
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, std::string>> messages;
  } cases[] = {
      {"abc", {{"Invalid File", ""}, {NotATournament, "File Error"}}},
      {"0", {{"Invalid File", ""}, {NotATournament, "File Error"}}},
      {"23",
       {{"Fileformat of compiled version is older than in file loaded, cannot load newer format.", "Talvoren"},
        {NotATournament, "File Error"}}},
  };
  for (const auto& c : cases) {
    LegacyOptions o;
    // Puts a text of the test's choice where the version stands; everything after it remains a
    // valid file, so the refusal can come from the version alone.
    o.versionText = c.text;
    FontPair fonts = markerFonts();
    ScriptedMessages m;
    EXPECT_EQ(readTournamentBytes(writeLegacy(*t, FontPair{}, o).bytes, fonts, m), nullptr) << c.text;
    EXPECT_EQ(shownMessages(m), c.messages) << c.text;
    EXPECT_EQ(fonts.screen, markerFonts().screen);
  }
}

// ---- damaged and hostile files

TEST(TournamentFileReader, DamagedFilesAreRefusedWithoutTrace) {
  auto src = sampleTournament();
  // Each case makes one change at a named offset and states the error it must lead to. Opponent
  // words are checked for range and for agreement: 6 and -4 are refused as values, whereas -2 is a
  // legal code that fails because the former opponent still names player 1.
  struct Case {
    const char* name;
    std::function<void(LegacyFile&)> damage;
    StreamError error;
  } cases[] = {
      {"top reference byte", [](LegacyFile& f) { f.bytes[0] = 0x03; }, StreamError::BadReference},
      {"top null reference", [](LegacyFile& f) { f.bytes[0] = 0x00; }, StreamError::BadValue},
      {"player frame without '['", [](LegacyFile& f) { f.bytes[f.at["player2"] + 1] = '('; }, StreamError::BadFrame},
      {"player frame without ']'", [](LegacyFile& f) { f.bytes[f.at["player3.close"]] = ')'; }, StreamError::BadFrame},
      {"tournament frame without ']'", [](LegacyFile& f) { f.bytes[f.at["tournamentClose"]] = 'x'; },
       StreamError::BadFrame},
      {"unknown player class", [](LegacyFile& f) { f.bytes[f.at["player1.class"] + 7] = 'R'; },
       StreamError::UnknownClass},
      {"null player entry", [](LegacyFile& f) { f.bytes[f.at["player2"]] = 0x00; }, StreamError::BadValue},
      {"player entry refers back to another player",
       [](LegacyFile& f) {
         // object 2 is the first player; the entry's own rating, number and info stay after the reference
         std::size_t a = f.at["player2"];
         // Swaps the whole player, from its reference byte to the closing ']', for a back
         // reference: 0x01 and the object number as a word, low byte first. The explicit length 3
         // is needed because the last byte is zero and would end a plain literal. Offsets after
         // this point no longer fit, which does no harm as each case makes a single edit.
         f.bytes.replace(a, f.at["player2.close"] + 1 - a, std::string("\x01\x02\x00", 3));
       },
       StreamError::BadValue},
      {"player entry refers back to the tournament",
       [](LegacyFile& f) { f.bytes.replace(f.at["player1"], 1, std::string("\x01\x01\x00", 3)); },
       StreamError::WrongClass},
      {"player count 1000", [](LegacyFile& f) { patchWord(f.bytes, f.at["playerCount"], 1000); },
       StreamError::BadValue},
      {"player count -1", [](LegacyFile& f) { patchWord(f.bytes, f.at["playerCount"], -1); }, StreamError::BadValue},
      {"opponent index past the table", [](LegacyFile& f) { patchWord(f.bytes, f.at["player1.games"], 6); },
       StreamError::BadValue},
      {"opponent index -4", [](LegacyFile& f) { patchWord(f.bytes, f.at["player1.games"], -4); },
       StreamError::BadValue},
      {"player paired with himself", [](LegacyFile& f) { patchWord(f.bytes, f.at["player1.games"], 0); },
       StreamError::BadValue},
      {"opponents that do not name each other",
       [](LegacyFile& f) { patchWord(f.bytes, f.at["player1.games"], -2); },  // everybody played round 1
       StreamError::BadValue},
      {"strength past 35 kyu", [](LegacyFile& f) { patchWord(f.bytes, f.at["player4.strength"], 40); },
       StreamError::BadValue},
      {"no rounds", [](LegacyFile& f) { patchWord(f.bytes, f.at["numberOfRounds"], 0); }, StreamError::BadValue},
      {"current round past the last", [](LegacyFile& f) { patchWord(f.bytes, f.at["currentRound"], 5); },
       StreamError::BadValue},
      {"negative current round", [](LegacyFile& f) { patchWord(f.bytes, f.at["currentRound"], -1); },
       StreamError::BadValue},
      {"criterion code 9", [](LegacyFile& f) { patchWord(f.bytes, f.at["placementCriteria"] + 2, 9); },
       StreamError::BadValue},
      {"unwanted pairing count 101", [](LegacyFile& f) { patchWord(f.bytes, f.at["unwantedCount"], 101); },
       StreamError::BadValue},
      {"unwanted pairing of a player outside the table",
       [](LegacyFile& f) { patchWord(f.bytes, f.at["unwanted2"] + 2, 6); }, StreamError::BadValue},
      {"fonts cut short", [](LegacyFile& f) { f.bytes.resize(f.bytes.size() - 3); }, StreamError::EndOfData},
  };
  for (const auto& c : cases) {
    // Written anew for every case, since the damage is done in place and would otherwise add up.
    LegacyFile f = writeLegacy(*src, sampleFonts());
    c.damage(f);
    // The same bytes are tried at both levels: the parser gives the precise error, and the reader
    // must turn any of these errors into the one general message.
    TournamentParse parse = parseTournamentFile(f.bytes);
    EXPECT_EQ(parse.tournament, nullptr) << c.name;
    EXPECT_EQ(parse.problem, TournamentReadProblem::Damaged) << c.name;
    EXPECT_EQ(parse.error, c.error) << c.name << ": " << parse.detail;

    FontPair fonts = markerFonts();
    ScriptedMessages m;
    EXPECT_EQ(readTournamentBytes(f.bytes, fonts, m), nullptr) << c.name;
    EXPECT_EQ(shownMessages(m), (std::vector<std::pair<std::string, std::string>>{{NotATournament, "File Error"}}))
        << c.name;
    EXPECT_EQ(fonts.screen, markerFonts().screen) << c.name;
    EXPECT_EQ(fonts.printer, markerFonts().printer) << c.name;
  }
}

TEST(TournamentFileReader, TheRefusalSaysWhyUnderTheMessage) {
  auto src = sampleTournament();
  const std::string bytes = writeLegacy(*src, sampleFonts()).bytes;
  // The file is built by a function when its case runs. The reason is just a piece of the message,
  // with byte positions left out, so that a change in the sample's size does not break the test.
  struct Case {
    const char* what;
    std::function<std::string()> file;
    const char* reason;
  } cases[] = {
      {"cut in half", [&] { return bytes.substr(0, bytes.size() / 2); },
       "Reason: the file is cut off: it ends at byte "},
      {"player count 1000",
       [&] {
         LegacyFile f = writeLegacy(*src, sampleFonts());
         patchWord(f.bytes, f.at["playerCount"], 1000);
         return f.bytes;
       },
       "value out of range: player count 1000."},
      {"newer version",
       [&] {
         LegacyOptions o;
         o.versionText = "23";
         return writeLegacy(*src, FontPair{}, o).bytes;
       },
       "Reason: it was written in format version 23; this program reads versions 1 to 22."},
      {"no version",
       [&] {
         LegacyOptions o;
         o.versionText = "abc";
         return writeLegacy(*src, FontPair{}, o).bytes;
       },
       "names no version of the format."},
      {"bad frame",
       [&] {
         LegacyFile f = writeLegacy(*src, sampleFonts());
         f.bytes[f.at["player3.close"]] = ')';
         return f.bytes;
       },
       "Reason: it is damaged at byte "},
  };
  for (const Case& c : cases) {
    FontPair fonts;
    ScriptedMessages m;
    EXPECT_EQ(readTournamentBytes(c.file(), fonts, m), nullptr) << c.what;
    const std::string text = m.lastText();
    // rfind() with position 0 can match at the very start and nowhere else, so this tests that the
    // general message and a blank line come first.
    EXPECT_EQ(text.rfind(std::string(NotATournament) + "\n\n", 0), 0u) << c.what << ": " << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << c.what << ": " << text;
  }
}

TEST(TournamentFileReader, DuplicateNumbersAndStaleSuperBarFlagsAreMendedOnLoadWithOneMessageEach) {
  struct Case {
    const char* what;
    bool duplicate, staleSuperBar;
  } cases[] = {{"sound", false, false}, {"duplicate", true, false}, {"super-bar", false, true}, {"both", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto t = sampleTournament();
    // Taken before the number is duplicated, because the player who is renumbered must get the
    // next one above it: with a highest of 6 that would be 7.
    const int32_t highest = t->highestNumber();
    const std::string second = t->player(2).displayName();
    // Of the two players who now share a number, the one earlier in the table keeps it, and player
    // 2 is the one expected in the message and with a new number.
    if (c.duplicate) t->player(2).number = t->player(1).number;
    // A member of the super-bar with a start score below the top group: an earlier build left such flags.
    const int weakest = t->playerCount() - 1;
    if (c.staleSuperBar) t->player(weakest).flags |= PlayerFlags::SuperBar;
    const std::string weakName = t->player(weakest).displayName();
    FontPair fonts;
    ScriptedMessages m;
    const std::string path = test::scratchDir("mend_on_load") + "/t.tur";
    // Goes through a real file because loadTournamentFile takes a path. The temporary stream is
    // closed at the end of this line, before the load opens the file.
    std::ofstream(path, std::ios::binary) << writeTournamentBytes(*t, FontPair{});
    auto got = loadTournamentFile(path, fonts, m);
    ASSERT_NE(got, nullptr);
    // A bool converts to 0 or 1, so the sum is the number of defects put in: none, one or two
    // messages.
    ASSERT_EQ(m.shown().size(), std::size_t(c.duplicate) + std::size_t(c.staleSuperBar));
    std::vector<int32_t> numbers;
    for (int i = 0; i < got->playerCount(); ++i) numbers.push_back(got->player(i).number);
    // Sorting brings equal numbers next to each other, which is what adjacent_find needs to find a
    // duplicate.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end()) << "every number once";
    if (c.duplicate) {
      // The message on numbers comes first and the one on the super-bar last, so with both defects
      // front() and lastText() pick out different messages. The added space makes sure that the
      // name ends there.
      EXPECT_NE(m.shown().front().text.find(second + " "), std::string::npos) << m.shown().front().text;
      EXPECT_EQ(got->player(playerBySurname(*got, t->player(2).surname)).number, highest + 1);
    }
    for (int i = 0; i < got->playerCount(); ++i)
      EXPECT_FALSE(got->player(i).hasFlag(PlayerFlags::SuperBar)) << got->player(i).displayName();
    if (c.staleSuperBar) {
      EXPECT_NE(m.lastText().find(weakName), std::string::npos) << m.lastText();
    }
    // Mending changes the document, so it no longer equals its file and must count as unsaved; a
    // sound file stays marked as saved.
    EXPECT_EQ(got->saved, c.duplicate || c.staleSuperBar ? 0 : 1) << "a mended document is not the file";
    test::expectConsistent(*got);
  }
}

TEST(TournamentFileReader, PlayerNumbersOutsideWhatTheProgramGivesAreRefused) {
  // The largest number allowed and the first one above it test both sides of the limit. Were
  // INT32_MAX let in, highestNumber() + 1, as used for new players, would overflow.
  for (int32_t number : {INT32_MAX, MaxPlayerNumber + 1, -7, MaxPlayerNumber, 0}) {
    SCOPED_TRACE(number);
    auto t = sampleTournament();
    t->player(1).number = number;
    // The writer stores the number without checking it, so the refusal below is the reader's.
    TournamentParse parse = parseTournamentFile(writeTournamentBytes(*t, FontPair{}));
    if (number == MaxPlayerNumber || number == 0) {  // 0: a player never given a number
      ASSERT_NE(parse.tournament, nullptr) << parse.detail;
      EXPECT_EQ(parse.tournament->player(1).number, number);
    } else {
      EXPECT_EQ(parse.tournament, nullptr);
      EXPECT_EQ(parse.error, StreamError::BadValue) << parse.detail;
    }
  }
}

TEST(TournamentFileReader, OverlongTextsAreCutAndTheRestStillReads) {
  auto src = sampleTournament();
  // Every text is longer than the reader keeps: 60 characters become 49 in the title, 41 become 29
  // in the surname, 20 become 14 in a country, 30 become 19 in a club and 50 become 39 in the
  // info. The reader still has to pass over the full stored length, or the next item would start
  // in the middle of a text.
  src->title = std::string(60, 'T');
  src->player(0).surname = "A" + std::string(40, 's');
  src->countries[1] = std::string(20, 'C');
  src->clubs[2] = std::string(30, 'K');
  src->player(1).info = std::string(50, 'i');
  ScriptedMessages m;
  FontPair fonts;
  auto got = readTournamentBytes(writeLegacy(*src, sampleFonts()).bytes, fonts, m);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->title, std::string(49, 'T'));
  EXPECT_GE(playerBySurname(*got, "A" + std::string(28, 's')), 0);
  EXPECT_EQ(got->countries[1], std::string(14, 'C'));
  EXPECT_EQ(got->clubs[2], std::string(19, 'K'));
  EXPECT_EQ(got->player(playerBySurname(*got, "Brandt")).info, std::string(39, 'i'));
  EXPECT_EQ(got->unwanted.size(), 2u);  // the items after the long texts are in step
  EXPECT_EQ(fonts.printer, sampleFonts().printer);
}

TEST(TournamentFileReader, GameRecordsUpToTheEndWord) {
  auto src = sampleTournament();
  // Fewer records than rounds, exactly the 18 that fit, and three more than fit. The reader goes
  // on to the end word in each case, keeps at most 18 records and drops the rest.
  for (int written : {2, 18, 21}) {
    SCOPED_TRACE(std::to_string(written) + " records written");
    LegacyOptions o;
    o.gamesWritten = written;
    ScriptedMessages m;
    FontPair fonts;
    auto got = readTournamentBytes(writeLegacy(*src, sampleFonts(), o).bytes, fonts, m);
    ASSERT_NE(got, nullptr);
    const TPlayer& adler = got->player(playerBySurname(*got, "Adler"));
    EXPECT_EQ(adler.games[0].opponent, playerBySurname(*got, "Brandt"));
    // Index 2 is the third record. With two written it is absent from the file and must keep the
    // values of a game not yet paired.
    EXPECT_EQ(adler.games[2].opponent, written > 2 ? playerBySurname(*got, "Dabrowski") : NoOpponent);
    EXPECT_EQ(adler.games[2].flags, written > 2 ? (GameFlags::NoResult | GameFlags::Black) : 0);
    EXPECT_EQ(got->unwanted.size(), 2u);
  }
}

TEST(TournamentFileReader, WinnerGroupsKeepAtMostEightCriteria) {
  auto src = sampleTournament();
  LegacyOptions o;
  // Ten criteria for the first group, of which the last two have no room, and none at all for the
  // second.
  o.winnerCriteria = {{7, 1, 2, 3, 4, 5, 6, 7, 1, 2}, {}};
  ScriptedMessages m;
  FontPair fonts;
  auto got = readTournamentBytes(writeLegacy(*src, sampleFonts(), o).bytes, fonts, m);
  ASSERT_NE(got, nullptr);
  ASSERT_EQ(got->winnerGroups.size(), 2u);
  EXPECT_EQ(got->winnerGroups.front().criteria, (std::array<int16_t, 8>{7, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(got->winnerGroups.back().criteria, (std::array<int16_t, 8>{}));
  // The second group can be right only if the two surplus criteria of the first were read past and
  // not taken for its data.
  EXPECT_EQ(got->winnerGroups.back().places, 2);
  EXPECT_EQ(got->placementCriteria, src->placementCriteria);
}

TEST(TournamentFileReader, RoundsAboveEighteenAreReducedWithAMessage) {
  auto src = sampleTournament();
  LegacyFile f = writeLegacy(*src, sampleFonts());
  // Too many rounds are cut down with a message and the file still loads, unlike a count of 0,
  // which is refused as damaged.
  patchWord(f.bytes, f.at["numberOfRounds"], 25);
  ScriptedMessages m;
  FontPair fonts;
  auto got = readTournamentBytes(f.bytes, fonts, m);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->numberOfRounds, 18);
  EXPECT_EQ(got->loadStatus & LoadStatus::RoundsReduced, LoadStatus::RoundsReduced);
  EXPECT_EQ(shownMessages(m),
            (std::vector<std::pair<std::string, std::string>>{
                {"This compiled version of Talvoren does not allow the number of rounds of the saved file. The number "
                 "of rounds is reduced to 18.",
                 "File-Error"}}));
}

TEST(TournamentFileReader, ToleratesWhatOldFilesMayHold) {
  auto src = sampleTournament();
  {
    SCOPED_TRACE("round 0, before the first round");
    LegacyFile f = writeLegacy(*src, sampleFonts());
    // Zero is the lowest round accepted; -1 is among the damaged files above.
    patchWord(f.bytes, f.at["currentRound"], 0);
    ScriptedMessages m;
    FontPair fonts;
    auto got = readTournamentBytes(f.bytes, fonts, m);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->currentRound, 0);
  }
  {
    SCOPED_TRACE("records after the last round are not part of the tournament");
    LegacyFile f = writeLegacy(*src, sampleFonts());
    // A game record is four words, or 8 bytes: opponent, flags, handicap and board. Round 10 has
    // index 9 and so starts 72 bytes in, with its flags 2 bytes further on. An opponent of 999
    // would be refused in a round of the tournament; here the record is ignored and read as empty.
    patchWord(f.bytes, f.at["player1.games"] + 8 * 9, 999);  // round 10 of a four-round tournament
    patchWord(f.bytes, f.at["player1.games"] + 8 * 9 + 2, GameFlags::BlackWins);
    ScriptedMessages m;
    FontPair fonts;
    auto got = readTournamentBytes(f.bytes, fonts, m);
    ASSERT_NE(got, nullptr);
    for (int i = 0; i < got->playerCount(); ++i) EXPECT_EQ(got->player(i).games[9], GameRecord{});
  }
  {
    SCOPED_TRACE("lists stored without any entry keep their placeholder");
    auto t = smallTournament();
    // A list with no entries is stored as nothing but its end, and the reader must put the "?"
    // back that a document's list starts with.
    t->countries.clear();
    t->clubs.clear();
    ScriptedMessages m;
    FontPair fonts;
    auto got = readTournamentBytes(writeLegacy(*t, FontPair{}).bytes, fonts, m);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->countries, std::vector<std::string>{"?"});
    EXPECT_EQ(got->clubs, std::vector<std::string>{"?"});
    EXPECT_EQ(got->countryName(got->player(0).country), "? (error)");
  }
}

TEST(TournamentFileReader, EveryTruncationIsRefused) {
  auto src = sampleTournament();
  for (int v : {22, 14}) {  // with and without the fonts at the end
    LegacyOptions o;
    o.version = v;
    const std::string bytes = writeLegacy(*src, sampleFonts(), o).bytes;
    // Starts with an empty file and stops one byte short of the whole, so each possible cut is
    // tried once. Even the loss of the last byte must be noticed.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      FontPair fonts = markerFonts();
      ScriptedMessages m;
      auto got = readTournamentBytes(std::string_view(bytes).substr(0, n), fonts, m);
      // Ends the test at the first failure, since one fault in the reader could otherwise fail at
      // hundreds of cuts.
      ASSERT_EQ(got, nullptr) << "version " << v << ", cut at " << n;
      ASSERT_EQ(withoutReason(m.lastText()), NotATournament);
      ASSERT_EQ(fonts.screen, markerFonts().screen);
    }
  }
}

TEST(TournamentFileReader, RandomCorruptionIsReadConsistentlyOrRefused) {
  auto src = sampleTournament();
  const std::string bytes = writeTournamentBytes(*src, sampleFonts());
  // The fixed seed repeats the same damage on every run and platform: the standard lays down the
  // output of mt19937, and the code uses it directly with %, not through distributions, whose
  // results differ between libraries.
  std::mt19937 rng(20130728);
  int accepted = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string damaged = bytes;
    // One to four changes per file, each of which sets a byte, flips a bit or removes bytes. Few
    // changes leave a fair chance that the file is still accepted, which the second half of the
    // loop needs.
    int changes = 1 + static_cast<int>(rng() % 4);
    for (int k = 0; k < changes; ++k) {
      std::size_t at = rng() % damaged.size();
      switch (rng() % 3) {
        case 0:
          damaged[at] = static_cast<char>(rng());
          break;
        case 1:
          damaged[at] = static_cast<char>(damaged[at] ^ (1 << (rng() % 8)));
          break;
        default:
          // Removes one to eight bytes and so shifts everything behind them. Near the end erase()
          // takes what is left, and the position itself is always inside the string.
          damaged.erase(at, 1 + rng() % 8);
          break;
      }
      // Another change to an empty string would compute a remainder by zero when picking the
      // position.
      if (damaged.empty()) break;
    }
    FontPair fonts = markerFonts();
    ScriptedMessages m;
    auto got = readTournamentBytes(damaged, fonts, m);
    if (!got) {
      ASSERT_EQ(withoutReason(m.lastText()), NotATournament);
      ASSERT_EQ(fonts.screen, markerFonts().screen);
      continue;
    }
    ++accepted;
    // An accepted file may differ from the source, as a changed letter is still a letter. What is
    // required is a document that agrees with itself, so the check is for consistency and not for
    // equality.
    test::expectConsistent(*got);
    // What was accepted is a document like any other: it saves and reads back to the same bytes.
    std::string again = writeTournamentBytes(*got, fonts);
    ScriptedMessages m2;
    FontPair fonts2;
    auto reread = readTournamentBytes(again, fonts2, m2);
    ASSERT_NE(reread, nullptr) << "round " << round;
    EXPECT_EQ(writeTournamentBytes(*reread, fonts2), again) << "round " << round;
  }
  // Without this the test would also pass if the reader refused every file, and the checks on
  // accepted documents would never have run.
  EXPECT_GT(accepted, 0) << "some changes (a flag, a score, a letter) must leave a readable file";
}

}  // namespace
}  // namespace talvoren
