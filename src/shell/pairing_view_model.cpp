#include "shell/pairing_view_model.h"

#include <algorithm>

#include "model/edits.h"
#include "model/scores.h"

namespace talvoren {

namespace {

std::string nameOrBye(const Tournament& t, int p) {
  if (p < 0 || p >= t.playerCount()) return "BYE";
  return t.player(p).nameWithLongStrength();
}

std::string listName(const TPlayer& p) {
  std::string s = p.firstName;
  if (!s.empty()) s += ' ';
  return s + p.surname;
}

}  // namespace

PairingViewLayout layoutPairingView(const Tournament& t, const TextMeasure& m) {
  PairingViewLayout L;
  L.lineMap.fill(-1);
  L.caption = "Pairing/Results of round " + std::to_string(t.currentRound);
  L.lineHeight = std::max(1, m.height());

  const bool forcedSection = (t.resultsWindowOptions & 0x0002) != 0;
  auto isForced = [&](const Pairing& p) { return forcedSection && (p.flags & GameFlags::Forced); };

  // Line of each pairing: the computer section from line 2, then (when shown) the forced section's title and
  // headers, then its pairings; both sections keep the order of `pairings`.
  std::vector<int> order;
  for (std::size_t k = 0; k < t.pairings.size(); ++k)
    if (!isForced(t.pairings[k])) order.push_back(static_cast<int>(k));
  const int computerCount = static_cast<int>(order.size());
  for (std::size_t k = 0; k < t.pairings.size(); ++k)
    if (isForced(t.pairings[k])) order.push_back(static_cast<int>(k));
  const int forcedCount = static_cast<int>(order.size()) - computerCount;
  auto lineOf = [&](int pos) { return pos < computerCount ? 2 + pos : 2 + computerCount + 2 + (pos - computerCount); };
  const int forcedTitleLine = 2 + computerCount;
  const int forcedHeaderLine = forcedTitleLine + 1;
  int nextLine = forcedSection ? forcedHeaderLine + 1 + forcedCount : 2 + computerCount;

  int rightEdge = 0;
  auto put = [&](int x, int line, std::string text) {
    rightEdge = std::max(rightEdge, x + m.width(text));
    L.texts.push_back({x, line, std::move(text)});
  };

  // Column 1: board numbers; a pairing without a board gets a display number after the highest fixed one,
  // counted in drawing order.
  std::vector<int> stored;
  for (int k : order) stored.push_back(t.pairings[static_cast<std::size_t>(k)].board);
  const std::vector<int> boards = shownBoards(stored, BoardCounter::AfterHighest);
  put(0, 0, "*** Computer Pairings ***");
  if (forcedSection) put(0, forcedTitleLine, "*** Forced Pairings ***");
  std::vector<std::vector<std::string>> columns(6, std::vector<std::string>(order.size()));
  for (std::size_t pos = 0; pos < order.size(); ++pos) {
    const Pairing& p = t.pairings[static_cast<std::size_t>(order[pos])];
    columns[0][pos] = std::to_string(boards[pos]);
    columns[1][pos] = nameOrBye(t, p.black);
    columns[2][pos] = "-";
    columns[3][pos] = nameOrBye(t, p.white);
    columns[4][pos] = resultText(p.flags);
    columns[5][pos] = p.handicap > 0 ? handicapText(p.handicap) : std::string();
    const int line = lineOf(static_cast<int>(pos));
    if (line < PairingViewLineMapSize) L.lineMap[static_cast<std::size_t>(line)] = order[pos];
  }
  const char* headers[] = {"Board", "Black", "", "White", "Result", "Handicap"};
  int x = 0;
  for (std::size_t c = 0; c < 6; ++c) {
    int widest = 0;
    auto cell = [&](int line, const std::string& text) {
      widest = std::max(widest, m.width(text));
      if (!text.empty()) put(x, line, text);
    };
    cell(1, headers[c]);
    if (forcedSection) cell(forcedHeaderLine, headers[c]);
    for (std::size_t pos = 0; pos < order.size(); ++pos) cell(lineOf(static_cast<int>(pos)), columns[c][pos]);
    if (c == 4) {
      L.resultLeft = x;
      L.resultRight = x + widest;
    }
    x += widest + 20;
  }

  if (t.resultsWindowOptions & 0x0008) {
    put(0, nextLine++, "*** Free Players ***");
    for (int16_t i : t.freePlayers) {
      if (i < 0 || i >= t.playerCount()) continue;
      const TPlayer& p = t.player(i);
      put(0, nextLine++,
          listName(p) + " (" + strengthLongText(p.strength) + ", " + scoreText(mmsAfter(t, i, t.currentRound - 1)) +
              ")");
    }
  }
  if (t.resultsWindowOptions & 0x0004) {
    put(0, nextLine++, "*** Not playing are ***");
    for (int16_t i : t.notPlayingPlayers)
      if (i >= 0 && i < t.playerCount()) put(0, nextLine++, listName(t.player(i)));
  }
  L.lineCount = nextLine;
  L.textWidth = rightEdge + 40;
  L.textHeight = nextLine * L.lineHeight + L.lineHeight;
  return L;
}

PairingHit hitTestPairingView(const PairingViewLayout& L, int docX, int line) {
  if (line < 0 || line >= PairingViewLineMapSize) return {};
  const int k = L.lineMap[static_cast<std::size_t>(line)];
  if (k < 0) return {};
  if (docX > L.resultLeft && docX < L.resultRight) return {k, PairingHitZone::Result};
  if (docX > 0 && docX < L.resultLeft) return {k, PairingHitZone::LeftOfResult};
  return {};
}

void stepPairingResult(Tournament& t, int k, bool forward) {
  if (!stepPairingResultFlags(t, k, forward)) return;
  recompute(t);
}

}  // namespace talvoren
