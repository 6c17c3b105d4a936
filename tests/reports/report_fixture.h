#pragma once
// Small tournaments for the report tests, built record by record and then recomputed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/scores.h"
#include "model/tournament.h"

namespace talvoren::test {

struct NewPlayer {
  std::string surname;
  std::string firstName;
  Strength strength;
  std::string country;  // "" = none
  std::string club;     // "" = none
  uint16_t extraFlags = 0;
};

/// Adds the players in order (their indices are their positions in `players` until the first recompute);
/// countries and clubs are entered first so that no later insertion moves a position.
inline void addPlayers(Tournament& t, const std::vector<NewPlayer>& players) {
  for (const NewPlayer& p : players) {
    if (!p.country.empty()) t.addCountry(p.country);
    if (!p.club.empty()) t.addClub(p.club);
  }
  for (const NewPlayer& s : players) {
    int16_t country = static_cast<int16_t>(s.country.empty() ? 1 : t.findCountry(s.country));
    int16_t club = static_cast<int16_t>(s.club.empty() ? 1 : t.findClub(s.club));
    auto p = std::make_unique<TPlayer>(s.surname, s.firstName, s.strength, club, country);
    p->number = t.highestNumber() + 1;
    p->flags = static_cast<uint16_t>(t.defaultRegistration | s.extraFlags);
    p->recalc = static_cast<uint16_t>(t.criteriaMask + 0x0003);
    t.addPlayer(p);
  }
}

/// A game of round r (1-based) between players b (Black) and w (White); `result` holds the result bits and
/// any of HandicapGame/Forced; `handicap` in half stones.
inline void setGame(Tournament& t, int r, int b, int w, uint16_t result, int16_t handicap = 0, int16_t board = 0) {
  GameRecord& gb = t.player(b).games[static_cast<std::size_t>(r - 1)];
  GameRecord& gw = t.player(w).games[static_cast<std::size_t>(r - 1)];
  gb = {static_cast<int16_t>(w), static_cast<uint16_t>(result | GameFlags::Black), handicap, board};
  gw = {static_cast<int16_t>(b), static_cast<uint16_t>(result | GameFlags::White), handicap, board};
}

/// A bye; the pairing run gives it "no result yet" like every new pairing.
inline void setBye(Tournament& t, int r, int i, uint16_t flags = GameFlags::NoResult) {
  t.player(i).games[static_cast<std::size_t>(r - 1)] = {Bye, flags, 0, 0};
}

inline void setNotPlaying(Tournament& t, int r, int i) {
  t.player(i).games[static_cast<std::size_t>(r - 1)] = {NoOpponent, GameFlags::NotPlaying, 0, 0};
}

/// Everything recomputed, sorted and the round lists rebuilt.
inline void recomputeAll(Tournament& t) {
  t.pendingRecompute |= PendingRecompute::AllScores | PendingRecompute::CriteriaChanged;
  for (int i = 0; i < t.playerCount(); ++i) t.player(i).recalc |= RecalcFlags::Smms;
  recompute(t);
}

/// Index of the player with this surname and first name, −1 if none.
inline int indexOf(const Tournament& t, std::string_view surname, std::string_view firstName = {}) {
  for (int i = 0; i < t.playerCount(); ++i)
    if (t.player(i).surname == surname && (firstName.empty() || t.player(i).firstName == firstName)) return i;
  return -1;
}

/// The "Spring Cup": 9 players, 4 rounds, in round 3 (not counted yet) with its pairings made. It has
/// byes, not-playing rounds, handicap games, results without a fight, a tie and long names.
inline std::unique_ptr<Tournament> springCup() {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "Spring Cup", "Club, Country and Date", 4);
  t->markWithoutFight = 1;
  addPlayers(*t, {
                     {"Abendroth-Kleinschmidt", "Maximilian", -1, "DE", "Berlin"},  // 0
                     {"Tanaka", "Hiro", 0, "JP", "Tokyo", PlayerFlags::AsianName},  // 1
                     {"Meier", "Hans", 3, "NL", "Go Club Amsterdam"},               // 2
                     {"Novak", "Jan", 3, "CZ", ""},                                 // 3
                     {"Smith", "", 5, "GB", "London"},                              // 4
                     {"Oberhauser", "Christiane", 10, "AT", "Wien"},                // 5
                     {"Schwarzenberger", "Friedrich", 12, "AT", "Wien"},            // 6
                     {"Ito", "Ken", 3, "", ""},                                     // 7
                     {"Ito", "Yuki", 3, "", ""},                                    // 8
                 });
  using F = GameFlags;
  // round 1
  setGame(*t, 1, 1, 0, F::WhiteWins);
  setGame(*t, 1, 2, 3, F::Jigo);
  setGame(*t, 1, 5, 4, F::BlackWins | F::HandicapGame, 10);
  setBye(*t, 1, 6);
  // round 2
  setGame(*t, 2, 2, 0, F::BlackWinsByDefault | F::HandicapGame, 8);
  setGame(*t, 2, 4, 1, F::WhiteWins);
  setGame(*t, 2, 5, 3, F::BothLoseByDefault);
  setNotPlaying(*t, 2, 6);
  // round 3, the current one: one result entered, one fixed board
  setGame(*t, 3, 4, 0, F::NoResult);
  setGame(*t, 3, 3, 1, F::BlackWins, 0, 10);
  setGame(*t, 3, 6, 2, F::NoResult | F::HandicapGame, 9);
  setBye(*t, 3, 5);
  for (int r = 1; r <= 3; ++r) {
    setNotPlaying(*t, r, 7);
    setNotPlaying(*t, r, 8);
  }
  t->currentRound = 3;
  recomputeAll(*t);
  return t;
}

}  // namespace talvoren::test
