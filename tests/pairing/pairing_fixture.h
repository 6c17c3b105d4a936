#pragma once

#include <memory>
#include <string>

#include "model/scores.h"
#include "model/tournament.h"

namespace talvoren::test {

/// Builds small tournaments for the pairing tests: players with set scores, and earlier games written
/// straight into both players' records.
class PairingFixture {
 public:
  explicit PairingFixture(int16_t rounds = 10, int16_t system = 0) { t.startNew(system, "Pairing", "", rounds); }

  /// Appends a final-registered player whose start score `mms` (quarter points) is fixed, so that a
  /// recompute keeps it. Answers its index.
  int add(const std::string& surname, int16_t mms, Strength strength = 10, const std::string& firstName = "A") {
    auto p = std::make_unique<TPlayer>(surname, firstName, strength, 1, 1);
    p->smms = mms;
    p->mms = mms;
    p->flags = PlayerFlags::Final | PlayerFlags::SmmsFixed;
    p->number = t.highestNumber() + 1;
    t.addPlayer(p);
    return t.playerCount() - 1;
  }

  TPlayer& operator[](int i) { return t.player(i); }

  /// A game of round `round` (1-based), `black` against `white`, with the result bits `result`.
  void game(int round, int black, int white, uint16_t result = GameFlags::BlackWins, int16_t handicap = 0) {
    uint16_t f = result | (handicap > 0 ? GameFlags::HandicapGame : 0);
    t.player(black).games[static_cast<std::size_t>(round - 1)] = {
        static_cast<int16_t>(white), static_cast<uint16_t>(f | GameFlags::Black), handicap, 0};
    t.player(white).games[static_cast<std::size_t>(round - 1)] = {
        static_cast<int16_t>(black), static_cast<uint16_t>(f | GameFlags::White), handicap, 0};
  }

  /// The BYE for player p in round `round`.
  void bye(int round, int p) { t.player(p).games[static_cast<std::size_t>(round - 1)] = {Bye, 0, 0, 0}; }

  /// Manual top group starting at `threshold` quarter points (−1: none).
  void manualTopGroup(int16_t threshold) {
    t.algorithmOptions.topGroupAuto = 0;
    t.algorithmOptions.topGroupStart = threshold;
  }

  /// A full recompute: scores, placement order (which renumbers the players) and the round's lists.
  void settle() {
    t.pendingRecompute |= PendingRecompute::AllScores;
    recompute(t);
  }

  /// Index of the player with this surname, −1 if none (indices change with every sort).
  int index(const std::string& surname) const {
    for (int i = 0; i < t.playerCount(); ++i) {
      if (t.player(i).surname == surname) return i;
    }
    return -1;
  }

  Tournament t;
};

}  // namespace talvoren::test
