#pragma once
// The full tournament the benchmarks of files and history measure: 999 players, 18 rounds played with random
// pairings and results, 40 countries and 200 clubs, every score recomputed. The same seed every time.

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "model/edits.h"
#include "model/scores.h"
#include "model/tournament.h"

namespace talvoren::bench {

inline std::unique_ptr<Tournament> fullTournament() {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "European Congress", "999 players, 18 rounds", MaxRounds);
  std::mt19937 rng(2013);
  for (int c = 0; c < 40; ++c) t->countries.push_back("Country " + std::to_string(c));
  for (int c = 0; c < 200; ++c) t->clubs.push_back("Club " + std::to_string(c));
  for (int i = 0; i < MaxPlayers; ++i) {
    auto p = std::make_unique<TPlayer>();
    p->surname = "Surname" + std::to_string(i);
    p->firstName = "First" + std::to_string(i % 97);
    p->strength = static_cast<Strength>(static_cast<int>(rng() % 42) - 6);
    p->country = static_cast<int16_t>(1 + rng() % 41);
    p->club = static_cast<int16_t>(1 + rng() % 201);
    p->rating = static_cast<int16_t>(100 + rng() % 2600);
    p->number = i + 1;
    p->info = i % 3 == 0 ? "paid" : "";
    p->flags = PlayerFlags::Final;
    p->smms = static_cast<int16_t>(4 * (30 - p->strength));
    t->addPlayer(p);
  }
  std::vector<int16_t> order(MaxPlayers);
  for (int r = 0; r < MaxRounds; ++r) {
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), rng);
    t->player(order.back()).games[static_cast<std::size_t>(r)] = {Bye, 0, 0, 0};
    for (int k = 0; k + 1 < MaxPlayers; k += 2) {
      int16_t b = order[static_cast<std::size_t>(k)], w = order[static_cast<std::size_t>(k + 1)];
      uint16_t result = rng() % 2 ? GameFlags::BlackWins : GameFlags::WhiteWins;
      int16_t board = static_cast<int16_t>(k / 2 + 1);
      t->player(b).games[static_cast<std::size_t>(r)] = {w, static_cast<uint16_t>(result | GameFlags::Black), 0, board};
      t->player(w).games[static_cast<std::size_t>(r)] = {b, static_cast<uint16_t>(result | GameFlags::White), 0, board};
    }
  }
  t->currentRound = MaxRounds;
  t->takeCurrentRound = 1;
  everythingChanged(*t);
  recompute(*t);
  return t;
}

}  // namespace talvoren::bench
