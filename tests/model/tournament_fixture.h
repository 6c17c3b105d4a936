#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/tournament.h"

namespace talvoren::test {

/// A McMahon tournament of `rounds` rounds without players.
inline void startMcMahon(Tournament& t, int16_t rounds = 5) { t.startNew(0, "Test", "", rounds); }

/// Appends a final-registered player with the given score (both smms and mms, quarter points), so that the
/// placement order and the pairing order put higher scores first; answers its index.
inline int addScored(Tournament& t, const std::string& surname, int16_t score, Strength strength = 10,
                     const std::string& firstName = "A") {
  auto p = std::make_unique<TPlayer>(surname, firstName, strength, 1, 1);
  p->smms = score;
  p->mms = score;
  p->flags = PlayerFlags::Final;
  p->number = t.highestNumber() + 1;
  if (t.addPlayer(p) != 1) return -1;
  return t.playerCount() - 1;
}

/// Surnames of the players at the given indices (−1 shows as "BYE"), for readable comparisons.
inline std::vector<std::string> surnames(const Tournament& t, const std::vector<int16_t>& indices) {
  std::vector<std::string> out;
  for (int16_t i : indices) out.push_back(i < 0 ? std::string("BYE") : t.player(i).surname);
  return out;
}

/// Pairings as "Black-White@board" with surnames, in list order.
inline std::vector<std::string> pairingTexts(const Tournament& t) {
  std::vector<std::string> out;
  for (const Pairing& p : t.pairings) {
    auto name = [&](int16_t i) { return i < 0 ? std::string("BYE") : t.player(i).surname; };
    out.push_back(name(p.black) + "-" + name(p.white) + "@" + std::to_string(p.board));
  }
  return out;
}

}  // namespace talvoren::test
