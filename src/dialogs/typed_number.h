#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>

namespace talvoren {

/// A number typed into a text-input dialog, read the way the program always has: leading blanks, an
/// optional sign, then digits up to the first other character; no digits give 0. Long digit strings
/// saturate at 2^40, so that they count as out of range for every field rather than wrap.
inline int64_t readTypedInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t v = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    v = std::min<int64_t>(v * 10 + (text[i] - '0'), int64_t{1} << 40);
  }
  return negative ? -v : v;
}

}  // namespace talvoren
