#pragma once
// A small, realistic tournament for the GUI tests: 20 players from five countries, McMahon with bars 3 dan and
// 10 kyu, 5 rounds of which 3 have results; round 4 is paired without results, and it is the current round.

#include <memory>
#include <string>
#include <vector>

#include "model/scores.h"
#include "model/tournament.h"

namespace talvoren::test {

inline std::unique_ptr<Tournament> exampleTournament() {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Talvoren Spring Cup", "Go Club Graz, Austria, April", 5);
  t->upperBar = -2;  // 3 dan
  t->lowerBar = 10;
  struct P {
    const char* surname;
    const char* first;
    const char* strength;
    const char* club;
    const char* country;
  };
  const P players[] = {
      {"Kowalski", "Piotr", "5d", "Warszawa", "PL"}, {"Bauer", "Lukas", "4d", "Berlin", "DE"},
      {"Dubois", "Camille", "4d", "Paris", "FR"},    {"Novak", "Jan", "3d", "Praha", "CZ"},
      {"Huber", "Anna", "3d", "Graz", "AT"},         {"Schmidt", "Jonas", "2d", "Berlin", "DE"},
      {"Martin", "L\xE9o", "2d", "Lyon", "FR"},      {"Wagner", "Eva", "1d", "Wien", "AT"},
      {"Dvor\xE1k", "Petr", "1d", "Brno", "CZ"},     {"Nowak", "Ewa", "1k", "Krak\xF3w", "PL"},
      {"Fischer", "Paul", "2k", "Hamburg", "DE"},    {"Leroy", "Marie", "3k", "Paris", "FR"},
      {"Gruber", "Felix", "4k", "Graz", "AT"},       {"Svoboda", "Tom\xE1\x9A", "5k", "Praha", "CZ"},
      {"Zielinski", "Adam", "6k", "Warszawa", "PL"}, {"Becker", "Lena", "8k", "M\xFCnchen", "DE"},
      {"Moreau", "Hugo", "10k", "Lyon", "FR"},       {"Steiner", "Maria", "12k", "Linz", "AT"},
      {"Kr\xE1l", "Ondrej", "15k", "Brno", "CZ"},    {"W\xF3jcik", "Ola", "20k", "Gdansk", "PL"},
  };
  for (const P& p : players) {
    const int club = std::abs(t->addClub(p.club));
    const int country = std::abs(t->addCountry(p.country));
    auto player = std::make_unique<TPlayer>(p.surname, p.first, parseStrength(p.strength), static_cast<int16_t>(club),
                                            static_cast<int16_t>(country));
    player->flags = PlayerFlags::Final;
    player->number = static_cast<int32_t>(t->highestNumber() + 1);
    player->recalc = RecalcFlags::Smms;  // a new player's start score, as the player dialogs mark it
    t->addPlayer(player);
  }
  // Country and club positions moved while the lists grew; give every player his names again.
  for (int i = 0; i < t->playerCount(); ++i) {
    t->player(i).club = static_cast<int16_t>(t->findClub(players[i].club));
    t->player(i).country = static_cast<int16_t>(t->findCountry(players[i].country));
  }
  t->pendingRecompute = PendingRecompute::AllScores | PendingRecompute::CriteriaChanged;
  recompute(*t);

  // Rounds 1 … 4: neighbours in the table play; the stronger (lower index) takes White and mostly wins.
  for (int round = 1; round <= 4; ++round) {
    t->currentRound = static_cast<int16_t>(round);
    t->takeCurrentRound = 1;
    t->pendingRecompute |= PendingRecompute::AllScores;
    recompute(*t);
    // Greedy over the table order: each player meets the next one he has not played yet.
    const int n = t->playerCount();
    std::vector<bool> taken(static_cast<std::size_t>(n), false);
    int game = 0;
    for (int a = 0; a < n; ++a) {
      if (taken[static_cast<std::size_t>(a)]) continue;
      for (int b = a + 1; b < n; ++b) {
        if (taken[static_cast<std::size_t>(b)] || t->gamesBetween(a, b) > 0) continue;
        taken[static_cast<std::size_t>(a)] = taken[static_cast<std::size_t>(b)] = true;
        uint16_t result = GameFlags::NoResult;
        if (round <= 3) result = (++game % 4 == 0) ? GameFlags::BlackWins : GameFlags::WhiteWins;
        t->insertPairing(static_cast<int16_t>(b), static_cast<int16_t>(a), result, 0, 0);
        t->player(a).recalc |= RecalcFlags::Rederive;
        t->player(b).recalc |= RecalcFlags::Rederive;
        break;
      }
    }
    t->numberBoards();
    recompute(*t);
  }
  t->takeCurrentRound = 0;
  t->pendingRecompute |= PendingRecompute::AllScores;
  recompute(*t);
  return t;
}

}  // namespace talvoren::test
