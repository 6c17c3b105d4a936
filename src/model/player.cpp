#include "model/player.h"

#include <algorithm>
#include <cctype>

#include "model/text.h"

namespace talvoren {

TPlayer::TPlayer() = default;

TPlayer::TPlayer(std::string_view surname_, std::string_view firstName_, Strength strength_, int16_t club_,
                 int16_t country_)
    : country(country_), club(club_), strength(strength_) {
  setSurname(surname_);
  setFirstName(firstName_);
}

void TPlayer::setSurname(std::string_view s) { surname = capped(s, SurnameSize); }
void TPlayer::setFirstName(std::string_view s) { firstName = capped(s, FirstNameSize); }
void TPlayer::setInfo(std::string_view s) { info = capped(s, InfoSize); }

bool TPlayer::setStrengthFromText(std::string_view text) {
  Strength s = parseStrength(text);
  if (s == InvalidStrength) return false;
  strength = s;
  return true;
}

std::string TPlayer::displayName() const {
  const std::string& first = hasFlag(PlayerFlags::AsianName) ? surname : firstName;
  const std::string& second = hasFlag(PlayerFlags::AsianName) ? firstName : surname;
  std::string out = first;
  if (!first.empty()) out += ' ';
  out += second;
  return out;
}

std::string TPlayer::nameWithLongStrength() const { return displayName() + " (" + strengthLongText(strength) + ")"; }

std::string TPlayer::nameWithShortStrength() const { return displayName() + " (" + strengthShortText(strength) + ")"; }

ColourCounts TPlayer::colourCounts(int currentRound) const {
  ColourCounts c;
  int rounds = std::clamp(currentRound, 0, MaxRounds);
  for (int r = 0; r < rounds; ++r) {
    const GameRecord& g = games[static_cast<std::size_t>(r)];
    if (g.opponent < 0) continue;
    bool handicap = (g.flags & GameFlags::HandicapGame) && g.handicap > 0;
    if (g.flags & GameFlags::Black) {
      ++(handicap ? c.handicapBlack : c.black);
    } else if (g.flags & GameFlags::White) {
      ++(handicap ? c.handicapWhite : c.white);
    }
  }
  return c;
}

void TPlayer::copyFrom(const TPlayer& source, bool markChanges, int numberOfRounds, int currentRound) {
  recalc = source.recalc;
  // A new strength changes the start score; so does a changed fixed start score or super-bar membership,
  // which would otherwise stay stale until the next full recompute.
  constexpr uint16_t startScoreFlags = PlayerFlags::SmmsFixed | PlayerFlags::SuperBar;
  if (markChanges && (strength != source.strength || smms != source.smms ||
                      (flags & startScoreFlags) != (source.flags & startScoreFlags)))
    recalc |= RecalcFlags::Smms;
  int rounds = std::clamp(numberOfRounds, 0, MaxRounds);
  for (int r = 0; r < rounds; ++r) {
    const auto k = static_cast<std::size_t>(r);
    if (markChanges && games[k].flags != source.games[k].flags && r + 1 <= currentRound) {
      recalc |= RecalcFlags::Mms;
      if (r + 1 == currentRound) recalc |= RecalcFlags::Refile;
    }
    games[k] = source.games[k];
  }
  surname = source.surname;
  firstName = source.firstName;
  egdPin = source.egdPin;
  egdProGrade = source.egdProGrade;
  withdrawnFrom = source.withdrawnFrom;
  info = source.info;
  country = source.country;
  club = source.club;
  flags = source.flags;
  strength = source.strength;
  rating = source.rating;
  smms = source.smms;
  mms = source.mms;
  wins = source.wins;
  sos = source.sos;
  sosos = source.sosos;
  sodos = source.sodos;
  cuss = source.cuss;
  sos2w = source.sos2w;
  number = source.number;
}

std::string strengthLongText(Strength s) {
  if (s < StrongestStrength) return "all";
  if (s <= 0) return std::to_string(1 - s) + " Dan";
  return std::to_string(s) + " Kyu";
}

std::string strengthShortText(Strength s) {
  if (s > 0) return std::to_string(s) + "k";
  return std::to_string(1 - s) + "d";
}

Strength parseStrength(std::string_view text) {
  bool dan = false;
  bool seenDigit = false;
  long value = 0;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (std::isspace(c)) continue;
    if (c == '-' && !seenDigit) {
      dan = true;
      continue;
    }
    if (c >= '0' && c <= '9') {
      seenDigit = true;
      if (value < 100000) value = value * 10 + (c - '0');
      continue;
    }
    if (c != 'K' && c != 'k') dan = true;
    break;
  }
  if (value == 0) return InvalidStrength;
  long s = dan ? 1 - value : value;
  return static_cast<Strength>(std::clamp<long>(s, StrongestStrength, WeakestStrength));
}

std::string handicapText(int16_t halfStones) {
  std::string out = std::to_string(halfStones / 2);
  if (halfStones % 2 != 0) out += '\xBD';
  return out;
}

std::string resultText(uint16_t flags) {
  if (flags & GameFlags::NoResult) return "?-?";
  if (flags & GameFlags::BlackWins) return "1-0";
  if (flags & GameFlags::WhiteWins) return "0-1";
  if (flags & GameFlags::BlackWinsByDefault) return "1-0 (!)";
  if (flags & GameFlags::WhiteWinsByDefault) return "0-1 (!)";
  if (flags & GameFlags::BothLoseByDefault) return "0-0 (!)";
  if (flags & GameFlags::Jigo) return "jigo";
  if (flags & GameFlags::BothWinByDefault) return "1-1 (!)";
  return "? (error)";
}

namespace {

constexpr std::array<uint16_t, 8> kResultCycle = {GameFlags::NoResult,           GameFlags::BlackWins,
                                                  GameFlags::WhiteWins,          GameFlags::Jigo,
                                                  GameFlags::BlackWinsByDefault, GameFlags::WhiteWinsByDefault,
                                                  GameFlags::BothLoseByDefault,  GameFlags::BothWinByDefault};

uint16_t stepResult(uint16_t flags, int direction) {
  // The current result is the first bit of the cycle that is set.
  for (std::size_t k = 0; k < kResultCycle.size(); ++k) {
    if (flags & kResultCycle[k]) {
      const int n = static_cast<int>(kResultCycle.size());
      const int next = ((static_cast<int>(k) + direction) % n + n) % n;
      return static_cast<uint16_t>((flags & ~GameFlags::ResultMask) | kResultCycle[static_cast<std::size_t>(next)]);
    }
  }
  return flags;
}

}  // namespace

uint16_t stepResultForward(uint16_t flags) { return stepResult(flags, 1); }
uint16_t stepResultBackward(uint16_t flags) { return stepResult(flags, -1); }

bool isWin(uint16_t f) {
  return ((f & GameFlags::Black) && (f & GameFlags::BlackWins)) ||
         ((f & GameFlags::White) && (f & GameFlags::WhiteWins)) ||
         ((f & GameFlags::White) && (f & GameFlags::WhiteWinsByDefault)) ||
         ((f & GameFlags::Black) && (f & GameFlags::BlackWinsByDefault)) || (f & GameFlags::BothWinByDefault);
}

bool isEgdPin(std::string_view pin) {
  if (pin.size() != EgdPinSize) return false;
  for (char c : pin)
    if (c < '0' || c > '9') return false;
  return true;
}

bool isEgdProGrade(std::string_view grade) {
  return grade.size() == 2 && grade[0] >= '1' && grade[0] <= '9' && grade[1] == 'p';
}

}  // namespace talvoren
