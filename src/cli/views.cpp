#include "cli/views.h"

#include <algorithm>

#include "cli/command.h"
#include "model/scores.h"
#include "reports/walllist.h"
#include "shell/pairing_view_model.h"
#include "shell/view_text.h"

namespace talvoren::cli {

namespace {

std::string sideName(const Tournament& t, int p) {
  return p < 0 ? std::string("BYE") : t.player(p).nameWithLongStrength();
}

/// The board labels of the pairing view: a pairing without a positive board takes the counter that starts
/// after the highest board.
std::vector<int> boardLabels(const Tournament& t) {
  int counter = 1;
  for (const Pairing& p : t.pairings) counter = std::max(counter, p.board + 1);
  std::vector<int> labels;
  for (const Pairing& p : t.pairings) labels.push_back(p.board > 0 ? p.board : counter++);
  return labels;
}

std::vector<std::string> pairingCells(const Tournament& t, int k, int label) {
  const Pairing& p = t.pairings[static_cast<std::size_t>(k)];
  return {std::to_string(label), sideName(t, p.black), "-",
          sideName(t, p.white),  resultText(p.flags),  p.handicap > 0 ? handicapText(p.handicap) : std::string()};
}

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

std::string pairingViewText(const Tournament& t) {
  // The view's own layout with every character 10 "pixels" wide: its column gap of 20 pixels becomes two blanks.
  constexpr int CharWidth = 10;
  FixedPitchMeasure measure(CharWidth, 1);
  PairingViewLayout layout = layoutPairingView(t, measure);
  std::vector<std::string> lines(static_cast<std::size_t>(std::max(layout.lineCount, 0)));
  std::vector<PlacedText> texts = layout.texts;
  std::stable_sort(texts.begin(), texts.end(), [](const PlacedText& a, const PlacedText& b) {
    return a.line != b.line ? a.line < b.line : a.x < b.x;
  });
  for (const PlacedText& p : texts) {
    if (p.line < 0 || p.text.empty()) continue;
    if (static_cast<std::size_t>(p.line) >= lines.size()) lines.resize(static_cast<std::size_t>(p.line) + 1);
    std::string& line = lines[static_cast<std::size_t>(p.line)];
    std::size_t column = static_cast<std::size_t>(std::max(p.x, 0) / CharWidth);
    if (line.size() < column) {
      line.append(column - line.size(), ' ');
    } else if (!line.empty()) {
      line += ' ';
    }
    line += p.text;
  }
  std::string text = toTerminalText(layout.caption) + "\n";
  for (const std::string& l : lines) text += toTerminalText(l) + "\n";
  return text;
}

std::string pairingRowText(const Tournament& t, int k) {
  std::vector<int> labels = boardLabels(t);
  std::vector<std::string> cells = pairingCells(t, k, labels[static_cast<std::size_t>(k)]);
  std::string line = cells[0] + "  " + cells[1] + " - " + cells[3] + "  " + cells[4];
  if (!cells[5].empty()) line += "  H " + cells[5];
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

}  // namespace talvoren::cli
