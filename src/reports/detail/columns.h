#pragma once
// Lines of a printout cut to their columns: a field of a tabbed line ends before the tab stop of the next
// field, so every field stays under its header, and no text reaches past the printable width.

#include <string>
#include <string_view>
#include <vector>

#include "platform/print_device.h"

namespace talvoren::detail {

/// One line of a printout: drawn with the tab stops when `tabbed`, as it is otherwise.
struct PrintedLine {
  std::string text;
  bool tabbed = true;
};

/// `text` with every field but the last cut so that it ends before the next tab stop (trailing blanks go
/// first), and the last one cut at `right` (a field that starts at or beyond `right` is left empty).
/// `stops` in device units; widths as `device` measures them in its selected font.
std::string cutToColumns(PrintDevice& device, std::string_view text, const std::vector<int>& stops, int right);
/// A plain text cut at `right` (trailing blanks first).
std::string cutToWidth(PrintDevice& device, std::string_view text, int right);

/// The right end of the visible text of a line laid out as cutToColumns does, with the last field whole.
int lineWidth(PrintDevice& device, const PrintedLine& line, const std::vector<int>& stops);

/// Character units -> device units.
std::vector<int> deviceStops(const std::vector<int>& stopsInChars, int charUnit);

}  // namespace talvoren::detail
