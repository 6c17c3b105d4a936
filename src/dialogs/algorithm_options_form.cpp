#include "dialogs/algorithm_options_form.h"

#include <algorithm>
#include <cstdio>

#include "dialogs/typed_number.h"
#include "model/scores.h"
#include "model/text.h"
#include "pairing/cost_model.h"

namespace talvoren {

namespace {

int32_t* weightField(AlgorithmOptions& o, AlgorithmOptionsForm::Weight w) {
  switch (w) {
    case AlgorithmOptionsForm::Weight::Repeat:
      return &o.repeatWeight;
    case AlgorithmOptionsForm::Weight::Group:
      return &o.groupWeight;
    case AlgorithmOptionsForm::Weight::OddMan:
      return &o.oddManWeight;
    case AlgorithmOptionsForm::Weight::Seeding:
      return &o.seedingWeight;
    case AlgorithmOptionsForm::Weight::Power:
      break;
  }
  return nullptr;
}

int32_t weightDefault(AlgorithmOptionsForm::Weight w) {
  AlgorithmOptions defaults;
  return *weightField(defaults, w);
}

}  // namespace

AlgorithmOptionsForm::AlgorithmOptionsForm(Tournament& t) : m_o(t.algorithmOptions), m_rounds(t.numberOfRounds) {
  m_o.lastHighestMms = static_cast<int16_t>(t.highestMms());
  m_topGroupPosition =
      m_o.topGroupStart == -1 ? maxTopGroupPosition() : std::clamp(m_o.topGroupStart / 2, 0, maxTopGroupPosition());
}

std::string AlgorithmOptionsForm::weightText(Weight w) const {
  if (w == Weight::Power) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", m_o.groupPower);
    return buf;
  }
  return std::to_string(*weightField(const_cast<AlgorithmOptions&>(m_o), w));
}

void AlgorithmOptionsForm::typeWeight(Weight w, std::string_view text) {
  int32_t* field = weightField(m_o, w);
  if (field == nullptr) return;
  int64_t v = readTypedInteger(capped(text, WeightTextSize));
  *field = (v < 0 || v > MaxGameCost) ? weightDefault(w) : static_cast<int32_t>(v);
}

void AlgorithmOptionsForm::toggleSeedTopGroupOnly() { m_o.seedTopGroupOnly = m_o.seedTopGroupOnly ? 0 : 1; }

std::string AlgorithmOptionsForm::ratingRoundsText() const {
  std::string out;
  for (int r = 1; r <= std::min<int>(m_rounds, MaxRounds); ++r) {
    if (m_o.ratingRounds[static_cast<std::size_t>(r - 1)] == 0) continue;
    if (!out.empty()) out += ", ";
    out += std::to_string(r);
  }
  return out;
}

int AlgorithmOptionsForm::sliderValue(Slider s) const {
  switch (s) {
    case Slider::Colour:
      return m_o.colourWeight;
    case Slider::Country:
      return m_o.countryWeight;
    case Slider::Club:
      return m_o.clubWeight;
    case Slider::StrengthWeight:
      return m_o.strengthWeight;
    case Slider::StrengthDiffFrom:
      return m_o.strengthDiffFrom;
  }
  return 0;
}

void AlgorithmOptionsForm::setSlider(Slider s, int position) {
  int v = std::clamp(position, 0, sliderMax(s));
  switch (s) {
    case Slider::Colour:
      m_o.colourWeight = v;
      break;
    case Slider::Country:
      m_o.countryWeight = v;
      break;
    case Slider::Club:
      m_o.clubWeight = v;
      break;
    case Slider::StrengthWeight:
      m_o.strengthWeight = v;
      break;
    case Slider::StrengthDiffFrom:
      m_o.strengthDiffFrom = static_cast<int16_t>(v);
      break;
  }
}

void AlgorithmOptionsForm::setTopGroupPosition(int position) {
  m_topGroupPosition = std::clamp(position, 0, maxTopGroupPosition());
  int start = 2 * m_topGroupPosition;
  m_o.topGroupStart = static_cast<int16_t>(start > m_o.lastHighestMms ? -1 : start);
}

std::string AlgorithmOptionsForm::topGroupText() const {
  return m_o.topGroupStart == -1 ? std::string("No top-group") : scoreText(m_o.topGroupStart);
}

void AlgorithmOptionsForm::toggleWeakOddMan() { m_o.weakOddManOff = m_o.weakOddManOff ? 0 : 1; }

void AlgorithmOptionsForm::setWeakOddManPosition(int position) {
  m_o.weakOddManOff = 0;
  m_o.weakOddManWeight = std::clamp(position, 0, 100);
}

MoreAlgorithmOptionsForm::MoreAlgorithmOptionsForm(Tournament& t)
    : m_t(t), m_o(t.algorithmOptions), m_players(t.playerCount()) {
  int h = t.highestMms();
  if (m_o.repeatMmsDiff == -1) {
    m_repeatMax = std::max(0, h / 2);
    m_repeatPosition = h > 35 ? 18 : std::max(0, h / 2);
  } else {
    m_repeatMax = std::max(0, std::max<int>(h, m_o.repeatMmsDiff) / 2);
    m_repeatPosition = std::max(0, m_o.repeatMmsDiff / 2);
  }
  if (!(m_o.topGroupAutoMode & 0x04)) {
    int topBar = 0;
    for (int i = 0; i < t.playerCount(); ++i) topBar += t.player(i).hasFlag(PlayerFlags::TopBarGroup) ? 1 : 0;
    m_o.topGroupMinPlayers = static_cast<int16_t>(topBar);
  }
}

void MoreAlgorithmOptionsForm::toggleNorm(uint16_t bit) {
  m_t.pairingNorms = static_cast<uint16_t>((m_t.pairingNorms ^ bit) & PairingNorms::All);
}

void MoreAlgorithmOptionsForm::swissNorms() { m_t.pairingNorms = PairingNorms::All; }

std::string MoreAlgorithmOptionsForm::repeatText() const { return scoreText(2 * m_repeatPosition); }

void MoreAlgorithmOptionsForm::toggleRepeat() {
  m_o.repeatMmsDiff = static_cast<int16_t>(m_o.repeatMmsDiff == -1 ? 2 * m_repeatPosition : -1);
}

void MoreAlgorithmOptionsForm::setRepeatPosition(int position) {
  m_repeatPosition = std::clamp(position, 0, m_repeatMax);
  m_o.repeatMmsDiff = static_cast<int16_t>(2 * m_repeatPosition);
}

void MoreAlgorithmOptionsForm::chooseAllTopBar() {
  m_o.topGroupAutoMode = static_cast<int16_t>((m_o.topGroupAutoMode & ~0x02) | 0x01);
}

void MoreAlgorithmOptionsForm::chooseAtLeast() {
  m_o.topGroupAutoMode = static_cast<int16_t>((m_o.topGroupAutoMode & ~0x01) | 0x02);
}

void MoreAlgorithmOptionsForm::toggleFixedNumber() {
  m_o.topGroupAutoMode = static_cast<int16_t>(m_o.topGroupAutoMode ^ 0x04);
}

void MoreAlgorithmOptionsForm::setPlayersPosition(int position) {
  m_o.topGroupAutoMode = static_cast<int16_t>(m_o.topGroupAutoMode | 0x04);
  m_o.topGroupMinPlayers = static_cast<int16_t>(std::clamp(position, playersMin(), playersMax()));
}

RatingRoundsForm::RatingRoundsForm(const Tournament& t) {
  for (int r = 1; r <= std::min<int>(t.numberOfRounds, MaxRounds); ++r) {
    bool used = t.algorithmOptions.ratingRounds[static_cast<std::size_t>(r - 1)] != 0;
    insertSorted(used ? m_used : m_unused, std::to_string(r));
  }
}

void RatingRoundsForm::insertSorted(std::vector<std::string>& list, std::string round) {
  list.insert(std::upper_bound(list.begin(), list.end(), round), std::move(round));
}

void RatingRoundsForm::moveToUnused(int row) {
  if (row < 0 || row >= static_cast<int>(m_used.size())) return;
  insertSorted(m_unused, m_used[static_cast<std::size_t>(row)]);
  m_used.erase(m_used.begin() + row);
}

void RatingRoundsForm::moveToUsed(int row) {
  if (row < 0 || row >= static_cast<int>(m_unused.size())) return;
  insertSorted(m_used, m_unused[static_cast<std::size_t>(row)]);
  m_unused.erase(m_unused.begin() + row);
}

void RatingRoundsForm::ok(Tournament& t) const {
  t.algorithmOptions.ratingRounds.fill(0);
  for (const std::string& r : m_used) {
    int round = std::stoi(r);
    if (round >= 1 && round <= MaxRounds) t.algorithmOptions.ratingRounds[static_cast<std::size_t>(round - 1)] = 1;
  }
}

}  // namespace talvoren
