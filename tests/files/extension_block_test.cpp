#include "files/extension_block.h"

#include <gtest/gtest.h>

#include "files/file_fixtures.h"
#include "files/tournament_file.h"
#include "support/scripted_messages.h"
#include "support/test_paths.h"

namespace talvoren {
namespace {

using test::playerBySurname;
using test::sampleFonts;
using test::sampleTournament;

EgdHeader sampleHeader() {
  return {"A", "EGC2013main", "PL", "Olsztyn", "2013-07-27", "2013-08-10", "h3", "6.5", "195", "Standard byo-yomi"};
}

// Players added weakest first and never recomputed: the table order of the save is not the placement order
// the reader's recompute sorts them into, so a PIN kept by position would land on another player.
std::unique_ptr<Tournament> unsortedTournament() {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Unsorted", "", 3);
  const struct {
    const char* surname;
    Strength strength;
    const char* pin;
  } rows[] = {{"Weak", 20, "10000001"}, {"Middle", 5, ""}, {"Strong", -2, "10000003"}, {"Dan", 0, "10000004"}};
  for (const auto& r : rows) {
    auto p = std::make_unique<TPlayer>(r.surname, "X", r.strength, 1, 1);
    p->number = t->highestNumber() + 1;
    p->flags = PlayerFlags::Final;
    p->egdPin = r.pin;
    t->addPlayer(p);
  }
  t->egd = sampleHeader();
  t->player(2).egdProGrade = "3p";  // Strong
  return t;
}

std::unique_ptr<Tournament> load(std::string_view bytes, ScriptedMessages& m) {
  FontPair fonts;
  return readTournamentBytes(bytes, fonts, m);
}

// The tournament record and fonts without the block, and the block itself.
std::pair<std::string, std::string> splitAtBlock(const std::string& bytes) {
  std::size_t at = bytes.rfind(ExtensionSignature);
  EXPECT_NE(at, std::string::npos);
  return {bytes.substr(0, at), bytes.substr(at)};
}

std::string word(int16_t v) {
  ObjectWriter w(tournamentFileClasses());
  w.writeWord(v);
  return w.takeBytes();
}

std::string record(int16_t tag, const std::string& payload) {
  ObjectWriter w(tournamentFileClasses());
  w.writeWord(tag);
  w.writeLong(static_cast<int32_t>(payload.size()));
  return w.takeBytes() + payload;
}

std::string strings(std::initializer_list<std::string> texts) {
  ObjectWriter w(tournamentFileClasses());
  for (const auto& s : texts) w.writeString(s);
  return w.takeBytes();
}

std::string block(const std::string& records) {
  return std::string(ExtensionSignature) + word(1) + records + record(0, "");
}

std::string pinsPayload(std::initializer_list<std::string> pins) {
  return word(static_cast<int16_t>(pins.size())) + strings(pins);
}

TEST(ExtensionBlock, HeaderAndPinsSurviveTheSaveAndTheReSortAfterLoading) {
  auto t = unsortedTournament();
  const std::string bytes = writeTournamentBytes(*t, sampleFonts());
  ScriptedMessages m;
  auto got = load(bytes, m);
  ASSERT_NE(got, nullptr);
  EXPECT_TRUE(m.shown().empty());
  EXPECT_EQ(got->egd, sampleHeader());
  ASSERT_EQ(got->player(0).surname, "Strong") << "the reader's recompute re-sorts the table";
  for (const auto& [surname, pin] :
       {std::pair{"Weak", "10000001"}, {"Middle", ""}, {"Strong", "10000003"}, {"Dan", "10000004"}})
    EXPECT_EQ(got->player(playerBySurname(*got, surname)).egdPin, pin) << surname;
  EXPECT_EQ(got->player(playerBySurname(*got, "Strong")).egdProGrade, "3p");
  EXPECT_EQ(got->player(playerBySurname(*got, "Dan")).egdProGrade, "");
  EXPECT_EQ(writeTournamentBytes(*got, sampleFonts()),
            writeTournamentBytes(*load(writeTournamentBytes(*got, sampleFonts()), m), sampleFonts()));
}

TEST(ExtensionBlock, PairingNormsAndRunThresholdsSurviveTheSave) {
  auto t = unsortedTournament();
  t->egd = {};
  for (TPlayer* p = t->firstPlayer(); p; p = t->next(p)) p->egdPin = p->egdProGrade = "";
  EXPECT_EQ(writeExtensionBlock(*t), "");  // nothing to keep: no block
  t->pairingNorms = PairingNorms::ByeToLowestPlaced | PairingNorms::SwissFirstRoundBySlide;
  t->runThresholds[2] = 36;
  t->runThresholds[17] = -1;
  ScriptedMessages m;
  auto got = load(writeTournamentBytes(*t, sampleFonts()), m);
  ASSERT_NE(got, nullptr);
  EXPECT_TRUE(m.shown().empty());
  EXPECT_EQ(got->pairingNorms, t->pairingNorms);
  EXPECT_EQ(got->runThresholds, t->runThresholds);
  EXPECT_EQ(got->runThresholds[0], Tournament::NoRunThreshold);
}

TEST(ExtensionBlock, ScoringOptionStaleRoundsAndWithdrawalsSurviveTheSave) {
  auto t = unsortedTournament();
  t->egd = {};
  for (int i = 0; i < t->playerCount(); ++i) t->player(i).egdPin.clear();
  t->player(2).egdProGrade.clear();
  t->notPlayedScoresZero = 1;
  t->stalePairingRounds = 0x4;     // round 3
  t->player(0).withdrawnFrom = 2;  // Weak
  ScriptedMessages m;
  auto got = load(writeTournamentBytes(*t, sampleFonts()), m);
  ASSERT_NE(got, nullptr);
  EXPECT_TRUE(m.shown().empty());
  EXPECT_EQ(got->notPlayedScoresZero, 1);
  EXPECT_EQ(got->stalePairingRounds, 0x4u);
  EXPECT_EQ(got->player(playerBySurname(*got, "Weak")).withdrawnFrom, 2);
  EXPECT_EQ(got->player(playerBySurname(*got, "Strong")).withdrawnFrom, 0);

  // A withdrawal round beyond the last possible one or an unknown option value is a damaged block.
  const auto [classic, ext] = splitAtBlock(writeTournamentBytes(*t, sampleFonts()));
  for (const std::string& bad : {block(record(25, word(4) + word(2) + word(0) + word(19) + word(0))),
                                 block(record(24, std::string(4, '\0') + word(2)))}) {
    ScriptedMessages quiet;
    auto damaged = load(classic + bad, quiet);
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->notPlayedScoresZero, 0);
    for (int i = 0; i < damaged->playerCount(); ++i) EXPECT_EQ(damaged->player(i).withdrawnFrom, 0);
  }
}

TEST(ExtensionBlock, TheClassicLayoutBeforeItIsUnchanged) {
  auto with = sampleTournament();
  auto without = sampleTournament();
  with->egd = sampleHeader();
  with->player(2).egdPin = "12345678";
  const std::string plain = writeTournamentBytes(*without, sampleFonts());
  EXPECT_EQ(plain.find(ExtensionSignature), std::string::npos) << "nothing to keep: no block";
  auto [classic, ext] = splitAtBlock(writeTournamentBytes(*with, sampleFonts()));
  EXPECT_EQ(classic, plain);
  // Only what is there is written: a header alone has no PIN record.
  without->egd.comment = "c";
  auto [classic2, headerOnly] = splitAtBlock(writeTournamentBytes(*without, sampleFonts()));
  EXPECT_EQ(headerOnly, block(record(1, strings({"", "", "", "", "", "", "", "", "", "c"}))));
}

TEST(ExtensionBlock, EveryCutLoadsTheTournamentWithoutItAndSaysSoOnce) {
  auto t = sampleTournament();
  t->egd = sampleHeader();
  t->player(0).egdPin = "12345678";
  t->player(3).egdPin = "87654321";
  auto [classic, ext] = splitAtBlock(writeTournamentBytes(*t, sampleFonts()));
  ScriptedMessages m0;
  auto plain = load(classic, m0);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(m0.shown().empty()) << "no block at all is not damage";
  for (std::size_t n = 1; n < ext.size(); ++n) {
    ScriptedMessages m;
    auto got = load(classic + ext.substr(0, n), m);
    ASSERT_NE(got, nullptr) << "cut at " << n;
    test::expectSameDocument(*got, *plain);
    ASSERT_TRUE(got->egd.empty()) << n;
    for (int i = 0; i < got->playerCount(); ++i) ASSERT_EQ(got->player(i).egdPin, "") << n;
    ASSERT_TRUE(got->loadStatus & LoadStatus::ExtensionDropped);
    ASSERT_EQ(m.shown().size(), 1u) << n;
    ASSERT_EQ(m.lastText(), MsgExtensionDropped);
    ASSERT_EQ(m.lastCaption(), "File Error");
  }
}

TEST(ExtensionBlock, RecordsOfALaterVersionAreSkipped) {
  auto t = unsortedTournament();
  t->egd = {};
  for (int i = 0; i < t->playerCount(); ++i) t->player(i).egdPin.clear();
  t->player(2).egdProGrade.clear();
  const std::string classic = writeTournamentBytes(*t, sampleFonts());
  // An unknown record before the PINs, and a header with a field this version does not know.
  std::string header = strings({"B", "Cup", "NL", "Delft", "", "", "", "", "", "", "a later field"});
  std::string ext = std::string(ExtensionSignature) + word(3) + record(9, "\x01\x02\x03") + record(1, header) +
                    record(2, pinsPayload({"", "", "22222222", ""})) + record(0, "");
  ScriptedMessages m;
  auto got = load(classic + ext, m);
  ASSERT_NE(got, nullptr);
  EXPECT_TRUE(m.shown().empty());
  EXPECT_EQ(got->egd.event, "Cup");
  EXPECT_EQ(got->egd.placeCity, "Delft");
  EXPECT_EQ(got->player(playerBySurname(*got, "Strong")).egdPin, "22222222") << "third in the file's order";
}

TEST(ExtensionBlock, DamagedBlocksAreLeftOutWhole) {
  auto t = unsortedTournament();
  t->egd = {};
  for (int i = 0; i < t->playerCount(); ++i) t->player(i).egdPin.clear();
  t->player(2).egdProGrade.clear();
  const std::string classic = writeTournamentBytes(*t, sampleFonts());
  const std::string header = record(1, strings({"A", "E", "", "", "", "", "", "", "", ""}));
  const std::string goodPins = record(2, pinsPayload({"11111111", "", "", ""}));
  const struct {
    const char* what;
    std::string ext;
  } cases[] = {
      {"another signature", "TALVOREN-EXU" + word(1) + record(0, "")},
      {"garbage after the fonts", "xyz"},
      {"version 0", std::string(ExtensionSignature) + word(0) + record(0, "")},
      {"PINs for fewer players", block(header + record(2, pinsPayload({"11111111", "", ""})))},
      {"a PIN that is not 8 digits", block(header + record(2, pinsPayload({"1111111x", "", "", ""})))},
      {"a 7-digit PIN", block(header + record(2, pinsPayload({"1111111", "", "", ""})))},
      {"a pro grade 10p", block(header + record(3, pinsPayload({"", "10p", "", ""})))},
      {"a header cut inside its payload", block(record(1, strings({"A", "E", "", ""})))},
      {"a length past the end",
       std::string(ExtensionSignature) + word(1) + header.substr(0, 2) + std::string("\x7F\0\0\0", 4)},
      {"a negative length", std::string(ExtensionSignature) + word(1) + word(5) + "\xFF\xFF\xFF\xFF" + record(0, "")},
      {"the PINs twice", block(goodPins + goodPins)},
      {"bytes after the end record", block(header) + "!"},
      {"no end record", std::string(ExtensionSignature) + word(1) + header},
  };
  for (const auto& c : cases) {
    ScriptedMessages m;
    auto got = load(classic + c.ext, m);
    ASSERT_NE(got, nullptr) << c.what;
    EXPECT_TRUE(got->egd.empty()) << c.what;
    for (int i = 0; i < got->playerCount(); ++i) EXPECT_EQ(got->player(i).egdPin, "") << c.what;
    EXPECT_EQ(m.shown().size(), 1u) << c.what;
    EXPECT_EQ(m.lastText(), MsgExtensionDropped) << c.what;
  }
}

// The fuzzer starts from this file; it must hold a sound block (with a record of a later version) to reach
// the block's reader at all.
TEST(ExtensionBlock, TheFuzzCorpusSampleHoldsASoundBlock) {
  ScriptedMessages m;
  auto t = load(test::readFileBytes(test::dataPath("fuzz-corpus/egd-v22.tur")), m);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(m.shown().empty());
  EXPECT_EQ(t->egd.event, "Spring Cup");
  int pins = 0;
  for (int i = 0; i < t->playerCount(); ++i) pins += isEgdPin(t->player(i).egdPin);
  EXPECT_EQ(pins, 3);
}

}  // namespace
}  // namespace talvoren
