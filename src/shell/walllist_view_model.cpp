#include "shell/walllist_view_model.h"

#include "reports/walllist.h"

namespace talvoren {

int walllistViewLineCount(const Tournament& t) { return t.playerCount() + 1; }

std::string walllistViewLine(const Tournament& t, int line) {
  if (line == 0) return walllistRow(t, WalllistHeader, LayoutScreen, OwnPlace);
  if (line < 0 || line > t.playerCount()) return {};
  return walllistRow(t, line - 1, LayoutScreen, OwnPlace);
}

std::vector<int> walllistViewTabStops(const Tournament& t, int w) {
  std::vector<int> stops = walllistTabStops(t);
  for (int& s : stops) s *= w;
  return stops;
}

int walllistPlayerAt(const Tournament& t, int y, int h, int scrollLine) {
  if (h <= 0 || y < 0) return -1;
  const int index = y / h - 1 + scrollLine;
  return index >= 0 && index < t.playerCount() ? index : -1;
}

}  // namespace talvoren
