#include "cli/views.h"

#include <algorithm>

#include "cli/command.h"
#include "model/scores.h"
#include "reports/walllist.h"
#include "reports/winners.h"
#include "shell/view_text.h"

namespace talvoren::cli {

namespace {

std::string sideName(const Tournament& t, int p) {
  return p < 0 || p >= t.playerCount() ? std::string("BYE") : t.player(p).nameWithLongStrength();
}

std::string sideNumber(const Tournament& t, int p) {
  return p < 0 || p >= t.playerCount() ? std::string() : std::to_string(t.player(p).number);
}

std::string handicapCell(const Pairing& p) { return p.handicap > 0 ? handicapText(p.handicap) : std::string(); }

}  // namespace

std::string alignColumns(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths;
  std::vector<std::vector<std::string>> utf8(rows.size());
  auto length = [](const std::string& s) {
    std::size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      utf8[r].push_back(toTerminalText(rows[r][c]));
      if (widths.size() <= c) widths.push_back(0);
      widths[c] = std::max(widths[c], length(utf8[r][c]));
    }
  }
  std::string text;
  for (const auto& row : utf8) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      if (c + 1 < row.size()) line += std::string(widths[c] - length(row[c]) + 2, ' ');
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}

std::string walllistViewText(const Tournament& t) {
  std::string text = toTerminalText(walllistRow(t, WalllistHeader, LayoutBlanks));
  text += "\n";
  for (int i = 0; i < t.playerCount(); ++i) {
    std::string row = toTerminalText(walllistRow(t, i, LayoutBlanks));
    while (!row.empty() && row.back() == ' ') row.pop_back();
    text += row + "\n";
  }
  return text;
}

std::vector<int> pairingBoardLabels(const Tournament& t) {
  std::vector<int> stored;
  for (const Pairing& p : t.pairings) stored.push_back(p.board);
  return shownBoards(stored, BoardCounter::AfterHighest);
}

int pairingOfBoardLabel(const Tournament& t, int board) {
  const std::vector<int> labels = pairingBoardLabels(t);
  int found = -1;
  for (std::size_t k = 0; k < labels.size(); ++k) {
    if (labels[k] != board) continue;
    if (found >= 0) return -2;
    found = static_cast<int>(k);
  }
  return found;
}

std::string pairingViewText(const Tournament& t) {
  // The pairing view's lists with each player's number, the forced pairings always in a section of their own,
  // and the board numbers the view shows.
  const std::vector<int> labels = pairingBoardLabels(t);
  std::string text = "Pairing/Results of round " + std::to_string(t.currentRound) + "\n";
  auto section = [&](const char* title, bool forced) {
    std::vector<std::vector<std::string>> rows{{"Board", "No", "Black", "", "No", "White", "Result", "Handicap"}};
    for (std::size_t k = 0; k < t.pairings.size(); ++k) {
      const Pairing& p = t.pairings[k];
      if (((p.flags & GameFlags::Forced) != 0) != forced) continue;
      rows.push_back({std::to_string(labels[k]), sideNumber(t, p.black), sideName(t, p.black), "-",
                      sideNumber(t, p.white), sideName(t, p.white), resultText(p.flags), handicapCell(p)});
    }
    if (forced && rows.size() == 1) return;
    text += std::string(title) + "\n" + (rows.size() > 1 ? alignColumns(rows) : std::string());
  };
  section("*** Computer Pairings ***", false);
  section("*** Forced Pairings ***", true);
  if (t.resultsWindowOptions & 0x0008) {
    std::vector<std::vector<std::string>> rows{{"No", "Free player"}};
    for (int16_t i : t.freePlayers) {
      if (i < 0 || i >= t.playerCount()) continue;
      const TPlayer& p = t.player(i);
      rows.push_back({std::to_string(p.number), p.displayName() + " (" + strengthLongText(p.strength) + ", " +
                                                    scoreText(mmsAfter(t, i, t.currentRound - 1)) + ")"});
    }
    text += "*** Free Players ***\n" + (rows.size() > 1 ? alignColumns(rows) : std::string());
  }
  if (t.resultsWindowOptions & 0x0004) {
    std::vector<std::vector<std::string>> rows{{"No", "Not playing"}};
    for (int16_t i : t.notPlayingPlayers)
      if (i >= 0 && i < t.playerCount())
        rows.push_back({std::to_string(t.player(i).number), t.player(i).displayName()});
    text += "*** Not playing are ***\n" + (rows.size() > 1 ? alignColumns(rows) : std::string());
  }
  return text;
}

std::string pairingRowText(const Tournament& t, int k) {
  const Pairing& p = t.pairings[static_cast<std::size_t>(k)];
  auto side = [&](int i) {
    const std::string number = sideNumber(t, i);
    return number.empty() ? sideName(t, i) : "#" + number + " " + sideName(t, i);
  };
  std::string line = std::to_string(pairingBoardLabels(t)[static_cast<std::size_t>(k)]) + "  " + side(p.black) + " - " +
                     side(p.white) + "  " + resultText(p.flags);
  if (!handicapCell(p).empty()) line += "  H " + handicapCell(p);
  if (p.flags & GameFlags::Forced) line += "  forced";
  return toTerminalText(line);
}

std::string playersViewText(const Tournament& t) {
  std::vector<std::vector<std::string>> rows{
      {"Number", "Name", "Strength", "Country", "Club", "Rating", "Registration", "Marks"}};
  std::vector<int> order(static_cast<std::size_t>(t.playerCount()));
  for (int i = 0; i < t.playerCount(); ++i) order[static_cast<std::size_t>(i)] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return t.player(a).number < t.player(b).number; });
  for (int i : order) {
    const TPlayer& p = t.player(i);
    std::string marks;
    if (p.hasFlag(PlayerFlags::Joker)) marks += "joker ";
    if (p.hasFlag(PlayerFlags::AsianName)) marks += "asian-name ";
    if (p.hasFlag(PlayerFlags::SuperBar)) marks += "super-bar ";
    if (p.withdrawnFrom != 0) marks += "withdrawn-from-" + std::to_string(p.withdrawnFrom) + " ";
    if (!marks.empty()) marks.pop_back();
    rows.push_back({std::to_string(p.number), p.displayName(), strengthShortText(p.strength), t.countryName(p.country),
                    t.clubName(p.club), std::to_string(p.rating),
                    p.hasFlag(PlayerFlags::Preliminary) ? "preliminary" : "final", marks});
  }
  return alignColumns(rows);
}

std::string notPlayingViewText(const Tournament& t) {
  std::vector<std::vector<std::string>> rows{{"Number", "Name", "Strength"}};
  for (int16_t i : t.notPlayingPlayers) {
    const TPlayer& p = t.player(i);
    rows.push_back({std::to_string(p.number), p.displayName(), strengthShortText(p.strength)});
  }
  return "Not playing in round " + std::to_string(t.currentRound) + "\n" + alignColumns(rows);
}

std::string unwantedViewText(const Tournament& t) {
  if (t.unwanted.empty()) return "No unwanted pairings\n";
  std::vector<std::vector<std::string>> rows{{"Number", "Name", "Number", "Name", "Kind"}};
  for (const UnwantedPairing& u : t.unwanted) {
    rows.push_back({sideNumber(t, u.player1), sideName(t, u.player1), sideNumber(t, u.player2), sideName(t, u.player2),
                    u.forbidden != 0 ? "forbidden" : "unwanted"});
  }
  return alignColumns(rows);
}

std::string winnersViewText(const Tournament& t) {
  const bool automatic = t.winnersPlaces < 0;
  const int places = automatic ? automaticWinnersPlaces(t) : t.winnersPlaces;
  const int minWins = t.winnersMinWins < 0 ? automaticWinnersMinWins(t.currentRound) : t.winnersMinWins;
  std::string text = "Places up to: " + std::to_string(places) + (automatic ? " (automatic)" : "") + "\n";
  text += "Winners with at least #wins: " + toTerminalText(scoreText(minWins * 2)) +
          (t.winnersMinWins < 0 ? " (automatic)" : "") + "\n";
  text += std::string("No names twice: ") + (t.winnersNoNamesTwice == 1 ? "on" : "off") + "\n";
  if (t.winnerGroups.empty()) return text + "No winner groups\n";
  std::vector<std::vector<std::string>> rows{{"Group", "Strengths", "Places", "Criteria"}};
  int n = 0;
  for (const WinnerGroup& g : t.winnerGroups) {
    rows.push_back({std::to_string(++n), g.text(), std::to_string(g.places), criteriaText(g.criteria)});
  }
  return text + alignColumns(rows);
}

}  // namespace talvoren::cli
