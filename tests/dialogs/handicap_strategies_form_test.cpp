/*
 * Checks the handicap rules form, which edits its own copy of the tournament's settings, so
 * nothing reaches the tournament until ok(). One flags word carries several choices at once, with
 * the mode and the relative bit low and the reduction from bit 5 upwards; a change to one part has
 * to leave the others alone. The tests read the packed values through settings() and the captions
 * through the text methods.
 */
#include "dialogs/handicap_strategies_form.h"

#include <gtest/gtest.h>

namespace talvoren {
namespace {

using Mode = HandicapStrategiesForm::Mode;
using Rule = HandicapStrategiesForm::Rule;

TEST(HandicapStrategiesForm, ModeBoxesExcludeEachOther) {
  Tournament t;
  HandicapStrategiesForm form(t);
  EXPECT_TRUE(form.modeChecked(Mode::BelowLimit));
  form.chooseMode(Mode::ByCategory);
  // The default 0x8A is 4 << 5 for the reduction, 0x08 for the mode and 0x02 for the relative bit.
  // Choosing categories swaps 0x08 for 0x10, which gives 0x92.
  EXPECT_EQ(form.settings().flags, 0x92);  // reduction and the relative bit stay
  form.chooseMode(Mode::EvenOnly);
  EXPECT_EQ(form.settings().flags, 0x83);
  EXPECT_FALSE(form.modeChecked(Mode::ByCategory));
  form.chooseMode(Mode::EvenOnly);  // clicking the checked box changes nothing
  EXPECT_TRUE(form.modeChecked(Mode::EvenOnly));
  form.chooseRelativeToStrength();
  EXPECT_EQ(form.settings().flags & 0x06, 0x04);
  form.chooseRelativeToMms();
  EXPECT_EQ(form.settings().flags & 0x06, 0x02);
}

TEST(HandicapStrategiesForm, ScrollBarsAndTheirTexts) {
  Tournament t;
  HandicapStrategiesForm form(t);
  EXPECT_EQ(form.reductionText(), "Reduce handicap by 2 stones");
  // The bar counts half stones, so 5 reads as 2½; its upper end is 10.
  form.setReduction(5);
  EXPECT_EQ(form.reductionText(), "Reduce handicap by 2\xBD stones");
  EXPECT_EQ(form.settings().flags, (5 << 5) | 0x0A);
  form.setReduction(99);
  EXPECT_EQ(form.reduction(), 10);

  form.setStrengthLimit(-9);
  EXPECT_EQ(form.strengthLimitText(), "all");
  // Values from 0 down are dan grades: -6 is 1 + 6, so 7 Dan.
  form.setStrengthLimit(-6);
  EXPECT_EQ(form.strengthLimitText(), "7 Dan");
  form.setStrengthLimit(40);
  EXPECT_EQ(form.strengthLimitText(), "35 Kyu");

  EXPECT_FALSE(form.limitOn());
  form.setLimit(9);  // moving the bar turns the limit on
  EXPECT_TRUE(form.limitOn());
  EXPECT_EQ(form.limitText(), "4\xBD stones");
  form.setLimit(61);
  EXPECT_EQ(form.settings().max, 60);
  form.toggleLimit();
  EXPECT_FALSE(form.limitOn());
}

TEST(HandicapStrategiesForm, CategoryRowsKeepRuleAndReductionApart) {
  Tournament t;
  HandicapStrategiesForm form(t);
  form.chooseCategoryRule(2, Rule::ByStrength);
  form.setCategoryReduction(2, 3);
  EXPECT_EQ(form.settings().groupStrategy[2], (3 << 5) | 0x04);
  EXPECT_EQ(form.categoryRule(2), Rule::ByStrength);
  EXPECT_EQ(form.categoryReductionText(2), "1\xBD stones");
  form.chooseCategoryRule(2, Rule::EvenOnly);
  EXPECT_EQ(form.settings().groupStrategy[2], (3 << 5) | 0x01);
  EXPECT_EQ(form.categoryRule(0), Rule::EvenOnly);
  form.chooseCategoryRule(7, Rule::ByMms);  // no such row
  // A row is packed like the flags: 3 << 5 is 0x60, and 0x01 for even games makes it 0x61. Row 7
  // is ignored.
  EXPECT_EQ(form.settings().groupStrategy, (std::array<int16_t, 5>{1, 1, 0x61, 1, 1}));
}

TEST(HandicapStrategiesForm, Rounding) {
  Tournament t;
  HandicapStrategiesForm form(t);
  EXPECT_TRUE(form.roundDown());
  EXPECT_FALSE(form.forceNatural());
  form.chooseRoundUp();
  EXPECT_EQ(form.settings().rounding, 0x03);
  form.chooseRoundDown();
  EXPECT_EQ(form.settings().rounding, 0x05);
  form.toggleForceNatural();
  // The bit is inverted: 0x01 is set while the option is off, so switching it on takes 0x05 to
  // 0x04.
  EXPECT_EQ(form.settings().rounding, 0x04);
}

TEST(HandicapStrategiesForm, OkWritesBackAndTieBreakChangeAsksForRecompute) {
  Tournament t;
  t.saved = 1;
  {
    HandicapStrategiesForm cancelled(t);
    cancelled.chooseMode(Mode::EvenOnly);
  }
  EXPECT_EQ(t.handicapFlags, 138);

  HandicapStrategiesForm same(t);
  // ok() reports whether anything changed, and here nothing did.
  EXPECT_FALSE(same.ok(t));

  HandicapStrategiesForm form(t);
  form.setLimit(12);
  EXPECT_TRUE(form.ok(t));
  EXPECT_EQ(t.handicapMax, 12);
  EXPECT_EQ(t.handicapLimitOn, 1);
  EXPECT_EQ(t.pendingRecompute, 0);
  EXPECT_EQ(t.saved, 1);

  HandicapStrategiesForm tieBreaks(t);
  tieBreaks.toggleIncludeInTieBreaks();
  EXPECT_TRUE(tieBreaks.ok(t));
  EXPECT_EQ(t.handicapInTieBreaks, 0);
  // The mask limits the check to the AllScores bits and demands that every one of them is set.
  EXPECT_EQ(t.pendingRecompute & PendingRecompute::AllScores, PendingRecompute::AllScores);
  EXPECT_EQ(t.saved, 0);
}

}  // namespace
}  // namespace talvoren
