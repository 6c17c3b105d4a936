#include "dialogs/handicap_strategies_form.h"

#include <algorithm>

#include "model/edits.h"

namespace talvoren {

namespace {

constexpr int16_t ModeBits = 0x01 | 0x08 | 0x10;

int16_t modeBit(HandicapStrategiesForm::Mode m) {
  switch (m) {
    case HandicapStrategiesForm::Mode::EvenOnly:
      return 0x01;
    case HandicapStrategiesForm::Mode::BelowLimit:
      return 0x08;
    case HandicapStrategiesForm::Mode::ByCategory:
      return 0x10;
  }
  return 0x01;
}

int16_t withReduction(int16_t word, int halfStones) {
  return static_cast<int16_t>((word & 0x1F) | (std::clamp(halfStones, 0, HandicapStrategiesForm::MaxReduction) << 5));
}

bool validCategory(int c) { return c >= 0 && c < 5; }

}  // namespace

std::string stonesText(int halfStones) { return handicapText(static_cast<int16_t>(halfStones)) + " stones"; }

HandicapSettings HandicapSettings::of(const Tournament& t) {
  HandicapSettings s;
  s.groupStrategy = t.handicapGroupStrategy;
  s.flags = t.handicapFlags;
  s.strengthLimit = t.handicapStrengthLimit;
  s.rounding = t.handicapRounding;
  s.inTieBreaks = t.handicapInTieBreaks;
  s.limitOn = t.handicapLimitOn;
  s.max = t.handicapMax;
  return s;
}

void HandicapSettings::storeInto(Tournament& t) const {
  t.handicapGroupStrategy = groupStrategy;
  t.handicapFlags = flags;
  t.handicapStrengthLimit = strengthLimit;
  t.handicapRounding = rounding;
  t.handicapInTieBreaks = inTieBreaks;
  t.handicapLimitOn = limitOn;
  t.handicapMax = max;
}

bool HandicapStrategiesForm::modeChecked(Mode m) const { return (m_s.flags & modeBit(m)) != 0; }

void HandicapStrategiesForm::chooseMode(Mode m) {
  if (modeChecked(m)) return;
  m_s.flags = static_cast<int16_t>((m_s.flags & ~ModeBits) | modeBit(m));
}

void HandicapStrategiesForm::setStrengthLimit(int code) {
  m_s.strengthLimit = static_cast<Strength>(std::clamp(code, MinStrengthLimit, MaxStrengthLimit));
}

std::string HandicapStrategiesForm::strengthLimitText() const { return strengthLongText(m_s.strengthLimit); }

void HandicapStrategiesForm::chooseRelativeToMms() { m_s.flags = static_cast<int16_t>((m_s.flags & ~0x04) | 0x02); }

void HandicapStrategiesForm::chooseRelativeToStrength() {
  m_s.flags = static_cast<int16_t>((m_s.flags & ~0x02) | 0x04);
}

void HandicapStrategiesForm::setReduction(int halfStones) { m_s.flags = withReduction(m_s.flags, halfStones); }

std::string HandicapStrategiesForm::reductionText() const { return "Reduce handicap by " + stonesText(reduction()); }

HandicapStrategiesForm::Rule HandicapStrategiesForm::categoryRule(int category) const {
  if (!validCategory(category)) return Rule::EvenOnly;
  int16_t w = m_s.groupStrategy[static_cast<std::size_t>(category)];
  if (w & 0x02) return Rule::ByMms;
  if (w & 0x04) return Rule::ByStrength;
  return Rule::EvenOnly;
}

void HandicapStrategiesForm::chooseCategoryRule(int category, Rule r) {
  if (!validCategory(category)) return;
  int16_t& w = m_s.groupStrategy[static_cast<std::size_t>(category)];
  w = static_cast<int16_t>((w & ~0x07) | (1 << static_cast<int>(r)));
}

int HandicapStrategiesForm::categoryReduction(int category) const {
  return validCategory(category) ? m_s.groupStrategy[static_cast<std::size_t>(category)] >> 5 : 0;
}

void HandicapStrategiesForm::setCategoryReduction(int category, int halfStones) {
  if (!validCategory(category)) return;
  int16_t& w = m_s.groupStrategy[static_cast<std::size_t>(category)];
  w = withReduction(w, halfStones);
}

std::string HandicapStrategiesForm::categoryReductionText(int category) const {
  return stonesText(categoryReduction(category));
}

void HandicapStrategiesForm::toggleForceNatural() { m_s.rounding = static_cast<int16_t>(m_s.rounding ^ 0x01); }

void HandicapStrategiesForm::chooseRoundUp() { m_s.rounding = static_cast<int16_t>((m_s.rounding & ~0x04) | 0x03); }

void HandicapStrategiesForm::chooseRoundDown() { m_s.rounding = static_cast<int16_t>((m_s.rounding & ~0x02) | 0x05); }

void HandicapStrategiesForm::toggleIncludeInTieBreaks() { m_s.inTieBreaks = m_s.inTieBreaks ? 0 : 1; }

void HandicapStrategiesForm::toggleLimit() { m_s.limitOn = m_s.limitOn ? 0 : 1; }

void HandicapStrategiesForm::setLimit(int halfStones) {
  m_s.max = static_cast<int16_t>(std::clamp(halfStones, 0, MaxLimit));
  m_s.limitOn = 1;
}

std::string HandicapStrategiesForm::limitText() const { return stonesText(m_s.max); }

bool HandicapStrategiesForm::ok(Tournament& t) const {
  HandicapSettings before = HandicapSettings::of(t);
  if (before == m_s) return false;
  if (before.inTieBreaks != m_s.inTieBreaks) {
    scoresChanged(t);
    t.saved = 0;
  }
  m_s.storeInto(t);
  return true;
}

}  // namespace talvoren
