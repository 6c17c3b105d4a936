#include "dialogs/algorithm_options_form.h"

#include <gtest/gtest.h>

#include <memory>

namespace talvoren {
namespace {

using Weight = AlgorithmOptionsForm::Weight;
using Slider = AlgorithmOptionsForm::Slider;

void addPlayer(Tournament& t, int16_t mms, bool topBar = false) {
  auto p = std::make_unique<TPlayer>("P", "A", 10, 1, 1);
  p->mms = p->smms = mms;
  if (topBar) p->flags |= PlayerFlags::TopBarGroup;
  t.addPlayer(p);
}

TEST(AlgorithmOptionsForm, TypedWeights) {
  Tournament t;
  AlgorithmOptionsForm form(t);
  EXPECT_EQ(form.weightText(Weight::Power), "2.0000");
  EXPECT_EQ(form.weightText(Weight::Repeat), "268435455");
  struct Case {
    Weight w;
    const char* typed;
    int32_t expected;
  } cases[] = {
      {Weight::Group, "  +1234xyz", 1234},
      {Weight::Group, "letters", 0},
      {Weight::Group, "", 0},
      {Weight::Group, "-5", 10000},        // negative: the default
      {Weight::OddMan, "268435456", 100},  // above 0x0FFFFFFF
      {Weight::Seeding, "268435455", 268435455},
      {Weight::Seeding, "99999999999999999999999", 10},  // far too long: out of range, not wrapped
      {Weight::Repeat, "-1", 0x0FFFFFFF},
  };
  AlgorithmOptions& o = t.algorithmOptions;
  for (const Case& c : cases) {
    form.typeWeight(c.w, c.typed);
    int32_t got = c.w == Weight::Group     ? o.groupWeight
                  : c.w == Weight::OddMan  ? o.oddManWeight
                  : c.w == Weight::Seeding ? o.seedingWeight
                                           : o.repeatWeight;
    EXPECT_EQ(got, c.expected) << c.typed;
  }
  form.typeWeight(Weight::Power, "5");
  EXPECT_EQ(o.groupPower, 2.0);
}

TEST(AlgorithmOptionsForm, SlidersRatingRoundsAndWeakOddMan) {
  Tournament t;
  t.numberOfRounds = 5;
  t.algorithmOptions.ratingRounds[1] = 1;
  t.algorithmOptions.ratingRounds[3] = 1;
  t.algorithmOptions.ratingRounds[8] = 1;  // beyond the number of rounds
  AlgorithmOptionsForm form(t);
  EXPECT_EQ(form.ratingRoundsText(), "2, 4");
  form.setSlider(Slider::StrengthDiffFrom, 50);
  EXPECT_EQ(t.algorithmOptions.strengthDiffFrom, 41);
  form.setSlider(Slider::Club, 7);
  EXPECT_EQ(form.sliderValue(Slider::Club), 7);
  form.toggleWeakOddMan();
  EXPECT_FALSE(form.weakOddManChecked());
  form.setWeakOddManPosition(33);  // moving the bar checks the box
  EXPECT_TRUE(form.weakOddManChecked());
  EXPECT_EQ(t.algorithmOptions.weakOddManWeight, 33);
  form.toggleSeedTopGroupOnly();
  EXPECT_EQ(t.algorithmOptions.seedTopGroupOnly, 0);
}

TEST(AlgorithmOptionsForm, TopGroupScrollBar) {
  Tournament t;
  addPlayer(t, 40);
  addPlayer(t, 21);
  t.algorithmOptions.topGroupStart = 12;
  AlgorithmOptionsForm form(t);
  EXPECT_EQ(t.algorithmOptions.lastHighestMms, 40);
  EXPECT_EQ(form.maxTopGroupPosition(), 21);
  EXPECT_EQ(form.topGroupPosition(), 6);
  EXPECT_EQ(form.topGroupText(), "3");
  form.setTopGroupPosition(form.maxTopGroupPosition());
  EXPECT_EQ(t.algorithmOptions.topGroupStart, -1);
  EXPECT_EQ(form.topGroupText(), "No top-group");
  form.setTopGroupPosition(20);
  EXPECT_EQ(t.algorithmOptions.topGroupStart, 40);

  t.algorithmOptions.topGroupStart = -1;
  AlgorithmOptionsForm reopened(t);
  EXPECT_EQ(reopened.topGroupPosition(), 21);
  reopened.setTopGroupAuto(false);
  EXPECT_EQ(t.algorithmOptions.topGroupAuto, 0);
}

TEST(MoreAlgorithmOptionsForm, RepeatDifferenceAndTopGroupRules) {
  Tournament t;
  for (int16_t mms : {int16_t{160}, int16_t{150}, int16_t{100}}) addPlayer(t, mms, mms > 120);
  MoreAlgorithmOptionsForm form(t);
  EXPECT_FALSE(form.repeatChecked());
  EXPECT_EQ(form.repeatMaxPosition(), 80);
  EXPECT_EQ(form.repeatPosition(), 18);  // highest above 35: 18 half points
  EXPECT_EQ(form.repeatText(), "9");
  EXPECT_EQ(t.algorithmOptions.topGroupMinPlayers, 2);  // opening counts the top-bar players
  form.toggleRepeat();
  EXPECT_EQ(t.algorithmOptions.repeatMmsDiff, 36);
  form.setRepeatPosition(2);
  EXPECT_EQ(t.algorithmOptions.repeatMmsDiff, 4);
  form.toggleRepeat();
  EXPECT_EQ(t.algorithmOptions.repeatMmsDiff, -1);

  form.chooseAllTopBar();
  EXPECT_EQ(t.algorithmOptions.topGroupAutoMode, 1);
  form.chooseAtLeast();
  EXPECT_EQ(t.algorithmOptions.topGroupAutoMode, 2);
  form.setPlayersPosition(9);
  EXPECT_EQ(t.algorithmOptions.topGroupAutoMode, 6);
  EXPECT_EQ(t.algorithmOptions.topGroupMinPlayers, 3);

  MoreAlgorithmOptionsForm fixed(t);  // a fixed number survives opening
  EXPECT_EQ(t.algorithmOptions.topGroupMinPlayers, 3);
  fixed.toggleFixedNumber();
  EXPECT_FALSE(fixed.fixedNumberChecked());

  t.algorithmOptions.repeatMmsDiff = 200;
  MoreAlgorithmOptionsForm wide(t);
  EXPECT_TRUE(wide.repeatChecked());
  EXPECT_EQ(wide.repeatMaxPosition(), 100);
  EXPECT_EQ(wide.repeatPosition(), 100);
}

TEST(MoreAlgorithmOptionsForm, NormsAreOffUntilTurnedOnAndSwissNormsTurnsOnAll) {
  Tournament t;
  t.startNew(1, "Swiss", "", 5);
  MoreAlgorithmOptionsForm form(t);
  for (uint16_t bit :
       {PairingNorms::ColourInTopGroup, PairingNorms::ByeToLowestPlaced, PairingNorms::SwissFirstRoundBySlide})
    EXPECT_FALSE(form.normChecked(bit));
  form.toggleNorm(PairingNorms::ByeToLowestPlaced);
  EXPECT_EQ(t.pairingNorms, PairingNorms::ByeToLowestPlaced);  // written at once
  form.swissNorms();
  EXPECT_EQ(t.pairingNorms, PairingNorms::All);
  form.toggleNorm(PairingNorms::ColourInTopGroup);
  EXPECT_FALSE(form.normChecked(PairingNorms::ColourInTopGroup));
  EXPECT_TRUE(form.normChecked(PairingNorms::SwissFirstRoundBySlide));
  t.reset();
  EXPECT_EQ(t.pairingNorms, 0);
}

TEST(RatingRoundsForm, ListsSortAsTextAndOkReplacesTheChoice) {
  Tournament t;
  t.numberOfRounds = 12;
  t.algorithmOptions.ratingRounds[9] = 1;
  t.algorithmOptions.ratingRounds[1] = 1;
  t.algorithmOptions.ratingRounds[15] = 1;  // outside the rounds: dropped by OK
  RatingRoundsForm form(t);
  EXPECT_EQ(form.used(), (std::vector<std::string>{"10", "2"}));
  EXPECT_EQ(form.unused().front(), "1");
  EXPECT_EQ(form.unused()[1], "11");
  form.moveToUsed(1);    // "11"
  form.moveToUnused(0);  // "10"
  EXPECT_EQ(form.used(), (std::vector<std::string>{"11", "2"}));
  {
    RatingRoundsForm cancelled(t);
    cancelled.moveToUnused(0);
  }
  EXPECT_EQ(t.algorithmOptions.ratingRounds[9], 1);
  form.ok(t);
  std::array<int16_t, MaxRounds> expected{};
  expected[1] = expected[10] = 1;
  EXPECT_EQ(t.algorithmOptions.ratingRounds, expected);
}

}  // namespace
}  // namespace talvoren
