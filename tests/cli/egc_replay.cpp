#include "egc_replay.h"

#include <cctype>
#include <sstream>

namespace talvoren::test {

namespace {

bool isGrade(const std::string& w) {
  if (w.size() < 2) return false;
  char last = static_cast<char>(std::toupper(static_cast<unsigned char>(w.back())));
  if (last != 'D' && last != 'K' && last != 'P') return false;
  for (std::size_t k = 0; k + 1 < w.size(); ++k) {
    if (!std::isdigit(static_cast<unsigned char>(w[k]))) return false;
  }
  return true;
}

bool parseGame(const std::string& w, EgdGame& g) {
  std::size_t k = 0;
  while (k < w.size() && std::isdigit(static_cast<unsigned char>(w[k]))) ++k;
  if (k == 0 || k >= w.size()) return false;
  g.opponent = std::stoi(w.substr(0, k));
  g.result = w[k++];
  if (g.result != '+' && g.result != '-' && g.result != '=') return false;
  if (k < w.size() && (w[k] == '/' || w[k] == '!')) {
    g.withoutGame = w[k] == '!';
    ++k;
    if (k < w.size() && (w[k] == 'w' || w[k] == 'b')) g.colour = w[k++];
    if (k < w.size()) g.handicap = std::stoi(w.substr(k));
  }
  return true;
}

std::string quoted(const std::string& s) {
  std::string q = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

/// The pairing's result, Black first, from the entries of Black and White.
std::string resultFor(const EgdGame& black, const EgdGame& white) {
  bool noGame = black.withoutGame || white.withoutGame;
  if (black.result == '=' || white.result == '=') return "jigo";
  if (noGame) {
    if (black.result == '+' && white.result == '+') return "1-1!";
    if (black.result == '-' && white.result == '-') return "0-0!";
    return black.result == '+' ? "1-0!" : "0-1!";
  }
  return black.result == '+' ? "1-0" : "0-1";
}

}  // namespace

bool parseEgdResults(const std::string& text, std::vector<EgdPlayer>& players, std::string& problem) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    std::size_t grade = 1;
    while (grade < w.size() && !isGrade(w[grade])) ++grade;
    // place, names, grade, country, [club], MMS, SOS, two unused columns, then the rounds
    std::size_t roundsStart = 0;
    for (std::size_t k = grade + 1; k < w.size(); ++k) {
      EgdGame probe;
      if (parseGame(w[k], probe) && w[k].find_first_of("/!") != std::string::npos) {
        roundsStart = k;
        break;
      }
      if (parseGame(w[k], probe) && (w[k] == "0+" || w[k] == "0-" || w[k] == "0=")) {
        roundsStart = k;
        break;
      }
    }
    if (grade < 2 || grade >= w.size() || roundsStart < grade + 6) {
      problem = "line " + std::to_string(number) + " is not a player line";
      return false;
    }
    EgdPlayer p;
    p.surname = w[1];
    for (std::size_t k = 2; k < grade; ++k) p.firstName += (p.firstName.empty() ? "" : " ") + w[k];
    p.grade = w[grade];
    p.country = w[grade + 1];
    std::size_t mmsColumn = roundsStart - 4;
    if (mmsColumn > grade + 2) p.club = w[grade + 2];
    for (std::size_t k = roundsStart; k < w.size(); ++k) {
      EgdGame g;
      if (!parseGame(w[k], g)) {
        problem = "line " + std::to_string(number) + ": round entry \"" + w[k] + "\"";
        return false;
      }
      p.rounds.push_back(g);
    }
    players.push_back(std::move(p));
  }
  return true;
}

int egdWins(const EgdPlayer& p) {
  int wins = 0;
  for (const EgdGame& g : p.rounds) {
    if (g.result == '+') wins += 4;
    if (g.result == '=' && g.opponent != 0) wins += 2;
  }
  return wins;
}

std::string egdImportList(const std::vector<EgdPlayer>& players) {
  std::string list = "; converted from the European Go Database results format\r\n";
  for (const EgdPlayer& p : players) {
    std::string grade = p.grade;
    for (char& c : grade) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!grade.empty() && grade.back() == 'p') grade.back() = 'd';  // professionals as dan players
    list += p.surname + " | " + p.firstName + " | " + grade + " | " + p.club + " | " + p.country + " | | f\r\n";
  }
  return list;
}

std::string egdReplayScript(const std::vector<EgdPlayer>& players, int rounds, const std::string& importListPath) {
  std::string s;
  s += "new --title \"EGC 2013 replay\" --rounds " + std::to_string(rounds) + "\n";
  s += "set upper-bar=5d lower-bar=30k handicap=even\n";
  s += "import " + quoted(importListPath) + "\n";
  for (int r = 1; r <= rounds; ++r) {
    s += "round " + std::to_string(r) + "\n";
    std::size_t k = static_cast<std::size_t>(r - 1);
    for (std::size_t i = 0; i < players.size(); ++i) {
      const EgdPlayer& p = players[i];
      if (k >= p.rounds.size()) continue;
      const EgdGame& g = p.rounds[k];
      int me = static_cast<int>(i) + 1;
      if (g.opponent == 0) {
        if (g.result == '+') {
          s += "force " + std::to_string(me) + " BYE --no-auto-colour --allow-repeat\n";
        } else {
          s += "absent " + std::to_string(me) + " " + std::to_string(r) + "\n";
        }
        continue;
      }
      if (g.opponent < me) continue;  // the game was written with the first of the two
      const EgdGame& other = players[static_cast<std::size_t>(g.opponent - 1)].rounds[k];
      bool meBlack = g.colour == 'b' || (g.colour == '?' && other.colour != 'b');
      int black = meBlack ? me : g.opponent;
      int white = meBlack ? g.opponent : me;
      const EgdGame& bg = meBlack ? g : other;
      const EgdGame& wg = meBlack ? other : g;
      std::string handicap = g.handicap > 0 ? std::to_string(g.handicap) : std::string("even");
      s += "force " + std::to_string(black) + " " + std::to_string(white) + " --no-auto-colour --handicap " + handicap +
           " --allow-repeat\n";
      s += "result " + std::to_string(black) + " " + resultFor(bg, wg) + "\n";
    }
  }
  s += "set take-current-round=yes\n";
  return s;
}

}  // namespace talvoren::test
