#include "platform/print_device.h"

#include <algorithm>

namespace talvoren {

namespace {

std::string cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(s.size(), n))); }

}  // namespace

std::optional<PrinterSelection> selectionFromDefaultPrinterText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  PrinterSelection s;
  std::size_t first = text.find(',');
  s.deviceName = cut(text.substr(0, first), PrinterDeviceNameSize);
  if (first != std::string_view::npos) {
    std::string_view rest = text.substr(first + 1);
    std::size_t second = rest.find(',');
    s.driverName = cut(rest.substr(0, second), PrinterDriverNameSize);
    if (second != std::string_view::npos) s.port = std::string(rest.substr(second + 1));
  }
  return s;
}

void splitDriverAndPort(std::string_view entry, std::string& driver, std::string& port) {
  entry = entry.substr(0, std::min(entry.size(), PrinterEntrySize));
  std::size_t comma = entry.find(',');
  driver = cut(entry.substr(0, comma), PrinterDriverNameSize);
  port = comma == std::string_view::npos ? std::string() : std::string(entry.substr(comma + 1));
}

std::vector<TabbedPiece> layoutTabbedText(std::string_view text, const std::vector<int>& tabStops, int defaultStep,
                                          const std::function<int(std::string_view)>& width) {
  std::vector<TabbedPiece> pieces;
  int pen = 0;
  std::size_t start = 0;
  defaultStep = std::max(defaultStep, 1);
  while (true) {
    std::size_t tab = text.find('\t', start);
    std::string_view piece = text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    if (!piece.empty()) {
      pieces.push_back({pen, std::string(piece)});
      pen += width(piece);
    }
    if (tab == std::string_view::npos) break;
    auto next = std::upper_bound(tabStops.begin(), tabStops.end(), pen);
    if (next != tabStops.end()) {
      pen = *next;
    } else {
      int last = tabStops.empty() ? 0 : tabStops.back();
      pen = last + ((pen - last) / defaultStep + 1) * defaultStep;
    }
    start = tab + 1;
  }
  return pieces;
}

}  // namespace talvoren
