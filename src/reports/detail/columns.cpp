#include "reports/detail/columns.h"

#include <algorithm>

namespace talvoren::detail {

namespace {

int widthOf(PrintDevice& d, std::string_view s) { return s.empty() ? 0 : d.measureText(s).width; }

void trimRight(std::string& s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
}

// Shortens `s` until it ends before `limit` when it starts at `start` (strictly before: a field that
// reached its stop would push the next one to the stop after); `inclusive` allows ending at the limit.
void cutBefore(PrintDevice& d, std::string& s, int start, int limit, bool inclusive) {
  auto fits = [&](std::string_view part) {
    int end = start + widthOf(d, part);
    return inclusive ? end <= limit : end < limit;
  };
  if (fits(s)) return;
  trimRight(s);
  if (fits(s)) return;
  // The longest prefix that fits (a prefix is never wider than a longer one).
  std::size_t lo = 0, hi = s.size();  // prefix lo fits (or is empty), prefix hi does not
  while (hi - lo > 1) {
    std::size_t mid = lo + (hi - lo) / 2;
    if (fits(std::string_view(s).substr(0, mid)))
      lo = mid;
    else
      hi = mid;
  }
  s.resize(lo);
  if (!s.empty() && !fits(s)) s.clear();
}

// Where the pen goes after a tab when it stands at `pen`: the first stop right of it; past the last stop
// in steps of the default width, as the devices do.
int nextStop(const std::vector<int>& stops, int pen, int defaultStep) {
  auto next = std::upper_bound(stops.begin(), stops.end(), pen);
  if (next != stops.end()) return *next;
  int last = stops.empty() ? 0 : stops.back();
  defaultStep = std::max(defaultStep, 1);
  return last + ((pen - last) / defaultStep + 1) * defaultStep;
}

std::vector<std::string> fields(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = text.find('\t', start);
    out.emplace_back(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return out;
    start = tab + 1;
  }
}

int defaultStepOf(PrintDevice& d) { return 8 * d.measureText("W").width; }

}  // namespace

std::string cutToColumns(PrintDevice& device, std::string_view text, const std::vector<int>& stops, int right) {
  std::vector<std::string> fs = fields(text);
  const int step = defaultStepOf(device);
  std::string out;
  int pen = 0;
  for (std::size_t i = 0; i < fs.size(); ++i) {
    std::string& f = fs[i];
    const bool last = i + 1 == fs.size();
    if (pen >= right) {
      f.clear();
    } else if (last) {
      cutBefore(device, f, pen, right, true);
    } else {
      const int next = nextStop(stops, pen, step);
      if (next <= right)
        cutBefore(device, f, pen, next, false);
      else
        cutBefore(device, f, pen, right, true);
    }
    if (i > 0) out += '\t';
    out += f;
    if (!last) pen = nextStop(stops, pen + widthOf(device, f), step);
  }
  return out;
}

std::string cutToWidth(PrintDevice& device, std::string_view text, int right) {
  std::string s(text);
  cutBefore(device, s, 0, right, true);
  return s;
}

int lineWidth(PrintDevice& device, const PrintedLine& line, const std::vector<int>& stops) {
  if (!line.tabbed) {
    std::string s = line.text;
    trimRight(s);
    return widthOf(device, s);
  }
  std::vector<std::string> fs = fields(line.text);
  const int step = defaultStepOf(device);
  int pen = 0, widest = 0;
  for (std::size_t i = 0; i < fs.size(); ++i) {
    std::string& f = fs[i];
    if (i + 1 < fs.size()) cutBefore(device, f, pen, nextStop(stops, pen, step), false);
    std::string visible = f;
    trimRight(visible);
    if (!visible.empty()) widest = std::max(widest, pen + widthOf(device, visible));
    if (i + 1 < fs.size()) pen = nextStop(stops, pen + widthOf(device, f), step);
  }
  return widest;
}

std::vector<int> deviceStops(const std::vector<int>& stopsInChars, int charUnit) {
  std::vector<int> out;
  out.reserve(stopsInChars.size());
  for (int s : stopsInChars) out.push_back(s * charUnit);
  return out;
}

}  // namespace talvoren::detail
