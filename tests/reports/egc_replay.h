/*
 * Turns a text results file into a tournament whose scores and placing are computed, so reports
 * can be tried on a real event. The path runs from file lines to ReplayRow, then to players, then
 * to one GameRecord per player and round. Opponents are row numbers in the file and serve as
 * player indexes only while the table keeps the file's order, so all games are written before
 * recomputeAll sorts it.
 */
#pragma once
// Builds a tournament in memory from a results file in the rating database's format (tests/data/egc2013.h9):
// every player with grade, country and club, every round's game, bye or absence, and the bars of the event.

#include <cstdlib>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "report_fixture.h"

namespace talvoren::test {

struct ReplayRow {
  std::string surname, firstName, grade, country, club;
  // Kept in quarters so that a half point stays a whole number: "31?" becomes 4 * 31 + 2 = 126.
  int mmsQuarters = 0;  // the file's McMahon score after the last round
  std::vector<std::string> rounds;
};

// Columns are counted from the end of the line, because a name can have any number of words. A
// file that cannot be opened gives an empty vector.
inline std::vector<ReplayRow> readResultRows(const std::string& path, int rounds) {
  std::vector<ReplayRow> rows;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == ';') continue;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    // At least nine words before the rounds keep first - 7 at 2 or more, so a surname is left even
    // after a leading place number.
    if (static_cast<int>(w.size()) < rounds + 9) continue;
    ReplayRow r;
    const std::size_t n = w.size(), first = n - static_cast<std::size_t>(rounds);
    r.rounds.assign(w.begin() + static_cast<long>(first), w.end());
    std::string mms = w[first - 4];
    r.mmsQuarters = 4 * std::atoi(mms.c_str()) + (mms.back() == '?' ? 2 : 0);
    r.club = w[first - 5];
    r.country = w[first - 6];
    r.grade = w[first - 7];
    std::size_t nameStart = std::isdigit(static_cast<unsigned char>(w[0][0])) ? 1 : 0;
    r.surname = w[nameStart];
    for (std::size_t k = nameStart + 1; k < first - 7; ++k) r.firstName += (r.firstName.empty() ? "" : " ") + w[k];
    rows.push_back(std::move(r));
  }
  return rows;
}

// One scale runs through dan and kyu, lower being stronger: 5d gives 1 - 5 = -4, 1d gives 0, 1k
// gives 1. The text must not be empty.
inline Strength gradeStrength(const std::string& grade) {
  int n = std::atoi(grade.c_str());
  return static_cast<Strength>(grade.back() == 'D' || grade.back() == 'd' ? 1 - n : n);
}

/// The whole event after its last round (current round = last round, taken into account), recomputed.
/// The player table then is in placement order; `rows` keep the file's order.
inline std::unique_ptr<Tournament> replayResults(const std::string& path, int rounds, std::vector<ReplayRow>* rowsOut) {
  std::vector<ReplayRow> rows = readResultRows(path, rounds);
  auto t = std::make_unique<Tournament>();
  t->startNew(0, "EGC 2013", "Olsztyn", static_cast<int16_t>(rounds));
  t->upperBar = -4;  // 5 dan
  t->lowerBar = 30;  // 30 kyu
  std::vector<NewPlayer> newPlayers;
  for (const ReplayRow& r : rows)
    newPlayers.push_back({r.surname, r.firstName, gradeStrength(r.grade), r.country, r.club});
  addPlayers(*t, newPlayers);
  const std::regex entry(R"(^(\d+)([-+=])(?:([/!])([wb])(\d+))?$)");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (int k = 0; k < rounds; ++k) {
      GameRecord& g = t->player(static_cast<int>(i)).games[static_cast<std::size_t>(k)];
      std::smatch m;
      const std::string& e = rows[i].rounds[static_cast<std::size_t>(k)];
      // An entry of another shape leaves the player's record as it was.
      if (!std::regex_match(e, m, entry)) continue;
      int opponent = std::stoi(m[1]) - 1;
      char result = m[2].str()[0];
      if (opponent < 0) {
        if (result == '+')
          g = {Bye, 0, 0, 0};
        else if (result == '=')
          g = {NoOpponent, GameFlags::NotPlaying, 0, 0};
        else
          g = {NoOpponent, 0, 0, 0};
        continue;
      }
      // Without a colour the lower row takes black, so the two rows of a game still get opposite
      // colours.
      bool black = m[4].matched ? m[4] == "b" : static_cast<int>(i) < opponent;
      bool withoutGame = m[3] == "!";
      uint16_t flags = black ? GameFlags::Black : GameFlags::White;
      // White's "-" also means that black won: false == false is true.
      bool blackWon = (result == '+') == black;
      if (result == '=')
        flags |= GameFlags::Jigo;
      else if (withoutGame)
        flags |= blackWon ? GameFlags::BlackWinsByDefault : GameFlags::WhiteWinsByDefault;
      else
        flags |= blackWon ? GameFlags::BlackWins : GameFlags::WhiteWins;
      int stones = m[5].matched ? std::stoi(m[5]) : 0;
      if (stones > 0) flags |= GameFlags::HandicapGame;
      // The record holds twice the stone count: "b4" stores 8.
      g = {static_cast<int16_t>(opponent), flags, static_cast<int16_t>(2 * stones), 0};
    }
  }
  t->currentRound = static_cast<int16_t>(rounds);
  t->takeCurrentRound = 1;
  recomputeAll(*t);
  if (rowsOut) *rowsOut = std::move(rows);
  return t;
}

}  // namespace talvoren::test
