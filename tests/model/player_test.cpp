/*
 * Fixes the behaviour of a single player record and of the small game texts, without a tournament
 * around them. Typed grades become numbers on one strength scale and are turned back into text,
 * result flags are read, stepped and judged from a player's side, and copying one player over
 * another leaves marks for a later recompute.
 */
#include "model/player.h"

#include <gtest/gtest.h>

namespace talvoren {
namespace {

// Kyu grades keep their number and dan grades become one minus it, so 5k is 5, 1d is 0 and 2d is
// -1. A minus sign on either side also means dan, and a bare number means kyu. Values are held
// between -6 and 35, which turns 10d into -6 and 40k into 35; text without a number, or with zero,
// gives 36.
TEST(StrengthText, ParsesTypedGrades) {
  struct Case {
    const char* text;
    Strength expected;
  } cases[] = {
      {"  5 k", 5}, {"05k", 5},   {"2d", -1},  {"-3", -2},     {"k", 36},    {"0", 36},     {"", 36},
      {"12dan", -6}, {"3-", -2},  {"5 Kyu", 5}, {"5 dan", -4},  {"5D", -4},   {"5p", -4},    {"5", 5},
      {"40k", 35},  {"10d", -6},  {"1d", 0},   {"35k", 35},    {"00", 36},   {" 0 7 k", 7},
  };
  for (const auto& c : cases) EXPECT_EQ(parseStrength(c.text), c.expected) << "text \"" << c.text << "\"";
}

TEST(StrengthText, LongAndShortForms) {
  EXPECT_EQ(strengthLongText(5), "5 Kyu");
  EXPECT_EQ(strengthLongText(0), "1 Dan");
  EXPECT_EQ(strengthLongText(-6), "7 Dan");
  // One step beyond the strongest grade, -6, reads as "all" instead of a dan grade.
  EXPECT_EQ(strengthLongText(-7), "all");
  EXPECT_EQ(strengthShortText(5), "5k");
  EXPECT_EQ(strengthShortText(0), "1d");
  EXPECT_EQ(strengthShortText(-6), "7d");
}

TEST(StrengthText, InvalidTextLeavesStrengthUnchanged) {
  TPlayer p;
  p.strength = 4;
  // The return value is the only sign of a rejected text, as the old strength stays.
  EXPECT_FALSE(p.setStrengthFromText("dan"));
  EXPECT_EQ(p.strength, 4);
  EXPECT_TRUE(p.setStrengthFromText("3d"));
  EXPECT_EQ(p.strength, -2);
}

TEST(PlayerNames, DisplayNameAndStrengthSuffix) {
  TPlayer p("Lee", "Sedol", -8 + 2, 1, 1);
  EXPECT_EQ(p.displayName(), "Sedol Lee");
  p.flags |= PlayerFlags::AsianName;
  EXPECT_EQ(p.displayName(), "Lee Sedol");
  EXPECT_EQ(p.nameWithLongStrength(), "Lee Sedol (7 Dan)");
  EXPECT_EQ(p.nameWithShortStrength(), "Lee Sedol (7d)");

  TPlayer q("Smith", "", 5, 1, 1);
  EXPECT_EQ(q.displayName(), "Smith");
  q.flags |= PlayerFlags::AsianName;
  // With the flag the surname comes first, and its separating space remains even when no first
  // name follows.
  EXPECT_EQ(q.displayName(), "Smith ");
  TPlayer r("", "Ann", 5, 1, 1);
  r.flags |= PlayerFlags::AsianName;
  EXPECT_EQ(r.displayName(), "Ann");
}

TEST(PlayerNames, TextsAreCappedAtTheirFields) {
  // Each text is longer than its field, so the sizes checked below are the caps and not the input
  // lengths.
  TPlayer p(std::string(40, 's'), std::string(40, 'f'), 5, 1, 1);
  EXPECT_EQ(p.surname.size(), SurnameSize);
  EXPECT_EQ(p.firstName.size(), FirstNameSize);
  p.setInfo(std::string(60, 'i'));
  EXPECT_EQ(p.info.size(), InfoSize);
}

TEST(GameTexts, HandicapAndResultTexts) {
  EXPECT_EQ(handicapText(0), "0");
  // Handicaps count half stones: 6 is three stones, 7 is three and a half, with the half written
  // as the single byte 0xBD.
  EXPECT_EQ(handicapText(6), "3");
  EXPECT_EQ(handicapText(7), "3\xBD");
  EXPECT_EQ(handicapText(1), "0\xBD");

  // Black's win is recognised before White's when both bits are set, and flags without a result
  // bit read as an error.
  struct Case {
    uint16_t flags;
    const char* text;
  } cases[] = {
      {GameFlags::NoResult, "?-?"},
      {GameFlags::BlackWins, "1-0"},
      {GameFlags::WhiteWins, "0-1"},
      {GameFlags::Jigo, "jigo"},
      {GameFlags::BlackWinsByDefault, "1-0 (!)"},
      {GameFlags::WhiteWinsByDefault, "0-1 (!)"},
      {GameFlags::BothLoseByDefault, "0-0 (!)"},
      {GameFlags::BothWinByDefault, "1-1 (!)"},
      {GameFlags::BlackWins | GameFlags::WhiteWins, "1-0"},
      {GameFlags::Black | GameFlags::Forced, "? (error)"},
      {0, "? (error)"},
  };
  for (const auto& c : cases) EXPECT_EQ(resultText(c.flags), c.text) << "flags " << c.flags;
}

TEST(GameTexts, ResultSteppingCyclesAndKeepsOtherBits) {
  const uint16_t other = GameFlags::Black | GameFlags::Forced | GameFlags::HandicapGame;
  // Eight results and the first again, so the same table serves both directions.
  const char* forward[] = {"?-?", "1-0", "0-1", "jigo", "1-0 (!)", "0-1 (!)", "0-0 (!)", "1-1 (!)", "?-?"};
  uint16_t f = other | GameFlags::NoResult;
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(resultText(f), forward[k]) << "forward step " << k;
    EXPECT_EQ(f & ~GameFlags::ResultMask, other);
    f = stepResultForward(f);
  }
  f = other | GameFlags::NoResult;
  // Starts at the closing "?-?" and walks down: the first step back must give "1-1 (!)".
  for (int k = 8; k >= 0; --k) {
    EXPECT_EQ(resultText(f), forward[k]) << "backward step " << k;
    f = stepResultBackward(f);
  }
  // Without a result bit there is no position in the cycle, so the flags come back unchanged.
  EXPECT_EQ(stepResultForward(other), other);
  EXPECT_EQ(stepResultBackward(other), other);
}

TEST(GameTexts, WinTest) {
  using F = GameFlags;
  EXPECT_TRUE(isWin(F::Black | F::BlackWins));
  EXPECT_FALSE(isWin(F::White | F::BlackWins));
  EXPECT_TRUE(isWin(F::White | F::WhiteWins));
  EXPECT_TRUE(isWin(F::White | F::WhiteWinsByDefault));
  EXPECT_TRUE(isWin(F::Black | F::BlackWinsByDefault));
  EXPECT_FALSE(isWin(F::Black | F::WhiteWinsByDefault));
  // A double win counts for either colour, while a double loss or a jigo counts for neither.
  EXPECT_TRUE(isWin(F::White | F::BothWinByDefault));
  EXPECT_FALSE(isWin(F::White | F::BothLoseByDefault));
  EXPECT_FALSE(isWin(F::Black | F::Jigo));
}

TEST(PlayerCounts, ColourCountsOverPlayedRoundsOnly) {
  TPlayer p;
  p.games[0] = {3, GameFlags::Black | GameFlags::BlackWins, 0, 1};
  p.games[1] = {4, GameFlags::White | GameFlags::HandicapGame, 4, 2};
  p.games[2] = {Bye, GameFlags::Black, 0, 0};
  p.games[3] = {5, GameFlags::Black | GameFlags::HandicapGame, 0, 0};  // handicap 0 counts as even
  p.games[4] = {6, GameFlags::Black | GameFlags::HandicapGame, 2, 0};  // beyond the current round
  // Rounds 1 and 4 are the two even games as Black and round 2 is the handicap game as White; the
  // bye adds nothing although it carries a colour.
  ColourCounts c = p.colourCounts(4);
  EXPECT_EQ(c.black, 2);
  EXPECT_EQ(c.white, 0);
  EXPECT_EQ(c.handicapBlack, 0);
  EXPECT_EQ(c.handicapWhite, 1);
}

TEST(PlayerCopy, MarksWhatChanged) {
  TPlayer target;
  target.strength = 5;
  TPlayer source;
  source.strength = 5;
  source.recalc = RecalcFlags::Sos;
  source.setSurname("New");
  source.games[2].flags = GameFlags::NotPlaying;  // round 3
  source.games[10].flags = GameFlags::NotPlaying;  // outside the rounds

  target.copyFrom(source, true, 5, 3);
  EXPECT_EQ(target.surname, "New");
  // The source's own mark is carried over, and the change in round 3, the current round, adds the
  // other two. The new surname alone adds none, as the next copy shows.
  EXPECT_EQ(target.recalc, RecalcFlags::Sos | RecalcFlags::Mms | RecalcFlags::Refile);
  EXPECT_EQ(target.games[2].flags, GameFlags::NotPlaying);
  // Only games within the five rounds are copied.
  EXPECT_EQ(target.games[10].flags, 0);

  TPlayer later;
  source.strength = 2;
  later.copyFrom(source, true, 5, 2);  // round 3 change lies after the current round
  EXPECT_EQ(later.recalc, RecalcFlags::Sos | RecalcFlags::Smms);

  TPlayer fixedStart;
  fixedStart.strength = source.strength;
  TPlayer sourceFixed = source;
  sourceFixed.recalc = 0;
  sourceFixed.flags |= PlayerFlags::SmmsFixed;
  sourceFixed.smms = 40;
  fixedStart.copyFrom(sourceFixed, true, 5, 1);  // same strength, but the start score was fixed by hand
  EXPECT_EQ(fixedStart.recalc, RecalcFlags::Smms);

  TPlayer quiet;
  quiet.copyFrom(source, false, 5, 3);
  // With marking switched off only the mark already on the source arrives, whatever else differs.
  EXPECT_EQ(quiet.recalc, RecalcFlags::Sos);
}

}  // namespace
}  // namespace talvoren
