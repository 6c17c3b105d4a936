#pragma once

// The weight matrices of the real rounds of a large championship (tests/data/egc2013.h9, 594 players,
// 10 rounds, McMahon from 30 kyu to 5 dan): round r is priced as the pairing run prices it, after rounds
// 1 … r − 1 as they were played, with that round's absentees left out.

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/edits.h"
#include "model/scores.h"
#include "model/tournament.h"
#include "pairing/cost_model.h"
#include "pairing/matching.h"
#include "pairing/pairing_run.h"
#include "platform/random.h"

namespace talvoren::test {

namespace egc {

struct Row {
  std::string surname, firstName, grade, country, club;
  std::vector<std::string> rounds;
};

inline bool isGrade(const std::string& s) {
  if (s.size() < 2 || (s.back() != 'D' && s.back() != 'K')) return false;
  for (std::size_t i = 0; i + 1 < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

inline std::vector<Row> readRows(std::istream& in, int rounds) {
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == ';') continue;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    std::size_t g = 2;
    while (g + 1 < w.size() && !isGrade(w[g])) ++g;
    if (w.size() < g + 3 + static_cast<std::size_t>(rounds)) continue;
    Row r;
    r.surname = w[1];
    for (std::size_t k = 2; k < g; ++k) r.firstName += (r.firstName.empty() ? "" : " ") + w[k];
    r.grade = w[g];
    r.country = w[g + 1];
    r.club = w[g + 2];
    r.rounds.assign(w.end() - rounds, w.end());
    rows.push_back(std::move(r));
  }
  return rows;
}

// One round entry: "12+/b0", "7-/w2" (two handicap stones), "0+" (bye), "0-" (no game), "0=" (not playing).
inline GameRecord parseEntry(const std::string& e) {
  std::size_t i = 0;
  int opponent = 0;
  while (i < e.size() && std::isdigit(static_cast<unsigned char>(e[i]))) opponent = opponent * 10 + (e[i++] - '0');
  const char result = i < e.size() ? e[i++] : '-';
  if (opponent == 0) {
    if (result == '+') return {Bye, 0, 0, 0};
    if (result == '=') return {NoOpponent, GameFlags::NotPlaying, 0, 0};
    return {};
  }
  const bool withoutGame = i < e.size() && e[i] == '!';
  const bool black = i + 1 < e.size() && e[i + 1] == 'b';
  const int stones = i + 2 < e.size() ? std::atoi(e.c_str() + i + 2) : 0;
  uint16_t flags = black ? GameFlags::Black : GameFlags::White;
  const bool blackWon = (result == '+') == black;
  if (result == '=')
    flags = static_cast<uint16_t>(flags | GameFlags::Jigo);
  else if (withoutGame)
    flags = static_cast<uint16_t>(flags | (blackWon ? GameFlags::BlackWinsByDefault : GameFlags::WhiteWinsByDefault));
  else
    flags = static_cast<uint16_t>(flags | (blackWon ? GameFlags::BlackWins : GameFlags::WhiteWins));
  if (stones > 0) flags = static_cast<uint16_t>(flags | GameFlags::HandicapGame);
  return {static_cast<int16_t>(opponent - 1), flags, static_cast<int16_t>(2 * stones), 0};
}

}  // namespace egc

/// Path of the real championship's results file.
inline std::string egcResultsPath() { return std::string(TALVOREN_SOURCE_DIR) + "/tests/data/egc2013.h9"; }

/// Round `round` of the championship from its rows: rounds 1 … round − 1 as they were played, round `round` to be
/// paired (its absentees not playing, everyone else free), recomputed.
inline std::unique_ptr<Tournament> egcRoundTournament(const std::vector<egc::Row>& rows, int round, int rounds = 10) {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "EGC 2013", "", static_cast<int16_t>(rounds));
  t->lowerBar = 30;  // 30 kyu … 5 dan, as in the event
  t->upperBar = -4;
  for (const egc::Row& r : rows) {
    t->addCountry(r.country);
    t->addClub(r.club);
  }
  for (const egc::Row& r : rows) {
    const int grade = std::atoi(r.grade.c_str());
    auto p = std::make_unique<TPlayer>(
        r.surname, r.firstName, static_cast<Strength>(r.grade.back() == 'D' ? 1 - grade : grade),
        static_cast<int16_t>(t->findClub(r.club)), static_cast<int16_t>(t->findCountry(r.country)));
    p->number = t->highestNumber() + 1;
    p->flags = PlayerFlags::Final;
    markNewPlayer(*t, *p);
    t->addPlayer(p);
  }
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (int k = 0; k < round; ++k) {
      GameRecord g = egc::parseEntry(rows[i].rounds[static_cast<std::size_t>(k)]);
      // In the round to be paired, who had no opponent was absent; everyone else is free.
      if (k == round - 1)
        g = g.opponent == NoOpponent ? GameRecord{NoOpponent, GameFlags::NotPlaying, 0, 0} : GameRecord{};
      t->player(static_cast<int>(i)).games[static_cast<std::size_t>(k)] = g;
    }
  t->currentRound = static_cast<int16_t>(round);
  everythingChanged(*t);
  recompute(*t);
  return t;
}

/// The weights of rounds 1 … 10 in a vertex order drawn from `seed`; empty when the file cannot be read.
inline std::vector<WeightMatrix> egcRoundWeights(const std::string& path, uint32_t seed) {
  constexpr int kRounds = 10;
  std::ifstream in(path);
  if (!in) return {};
  const std::vector<egc::Row> rows = egc::readRows(in, kRounds);
  if (rows.empty()) return {};
  std::vector<WeightMatrix> result;
  SeededRandom random(seed);
  for (int round = 1; round <= kRounds; ++round) {
    const std::unique_ptr<Tournament> t = egcRoundTournament(rows, round, kRounds);
    const std::vector<int16_t> order = randomVertexOrder(pairingVertices(*t), random);
    result.push_back(buildWeightMatrix(CostModel(*t, TopGroupThreshold(*t)), order));
  }
  return result;
}

}  // namespace talvoren::test
