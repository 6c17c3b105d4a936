#pragma once

#include <cstdint>

#include "model/tournament.h"

namespace talvoren {

/// Handicap of a game: `halfStones` (0 = even game) and whether the first player is the stronger one.
/// The weaker player takes Black, so callers exchange the two when `aStronger` is set.
struct Handicap {
  int16_t halfStones = 0;
  bool aStronger = false;
  bool operator==(const Handicap&) const = default;
};

/// Bits of `handicapFlags` and of each `handicapGroupStrategy` word; bits 5 and up hold the reduction in
/// half stones.
struct HandicapMode {
  static constexpr int16_t EvenOnly = 0x01;
  static constexpr int16_t ByMms = 0x02;
  static constexpr int16_t ByStrength = 0x04;
  static constexpr int16_t BelowLimit = 0x08;  // "Use handicap below:"
  static constexpr int16_t ByCategory = 0x10;  // "Different strategies:"
  static constexpr int ReductionShift = 5;
};

/// Bits of `handicapRounding`.
struct HandicapRounding {
  static constexpr int16_t Natural = 0x01;
  static constexpr int16_t Up = 0x02;
  static constexpr int16_t Down = 0x04;
};

/// Game category of a pair by its bar groups: 0 both top-bar, 1 one top-bar, 2 both bottom-bar,
/// 3 one bottom-bar, 4 all other games (the order of `handicapGroupStrategy`).
int HandicapCategory(const Tournament& t, int a, int b);

/// The handicap rules for players a and b (indices; −1 BYE or −2 none give an even game), from the
/// tournament's handicap settings and, relative to MMS, the scores before the current round.
Handicap ComputeHandicap(const Tournament& t, int a, int b);

}  // namespace talvoren
