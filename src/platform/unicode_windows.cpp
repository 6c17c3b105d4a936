// The Unicode character operations from the Windows API: NormalizeString for the decomposition and the
// composition, GetStringTypeW for the marks, and ICU's Latin-ASCII results as a table (Windows has no
// transliteration of its own).
#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/unicode.h"

namespace talvoren {

namespace {

struct Transliteration {
  char32_t from;
  const char* to;
};

constexpr Transliteration LatinAsciiTable[] = {
#include "platform/latin_ascii_table.inc"
};

std::wstring toUtf16(const std::u32string& s) {
  std::wstring w;
  for (char32_t c : s) {
    if (c >= 0x10000) {
      c -= 0x10000;
      w += static_cast<wchar_t>(0xD800 + (c >> 10));
      w += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    } else {
      w += static_cast<wchar_t>(c);
    }
  }
  return w;
}

std::u32string fromUtf16(const std::wstring& w) {
  std::u32string s;
  for (std::size_t i = 0; i < w.size(); ++i) {
    const auto unit = static_cast<char32_t>(w[i]);
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < w.size()) {
      const auto low = static_cast<char32_t>(w[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        s += 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        ++i;
        continue;
      }
    }
    s += unit;
  }
  return s;
}

std::u32string normalized(NORM_FORM form, const std::u32string& text) {
  const std::wstring in = toUtf16(text);
  if (in.empty()) return text;
  const int inLength = static_cast<int>(in.size());
  int size = NormalizeString(form, in.c_str(), inLength, nullptr, 0);
  for (int attempt = 0; attempt < 4 && size > 0; ++attempt) {
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    const int n = NormalizeString(form, in.c_str(), inLength, out.data(), size);
    if (n > 0) {
      out.resize(static_cast<std::size_t>(n));
      return fromUtf16(out);
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
    size = -n;  // the estimate was short: the call answers a better one, negated
  }
  return text;
}

}  // namespace

std::u32string compatibilityDecomposition(char32_t c) { return normalized(NormalizationKD, std::u32string(1, c)); }

std::u32string canonicalComposition(const std::u32string& text) { return normalized(NormalizationC, text); }

bool isCombiningMark(char32_t c) {
  const std::wstring w = toUtf16(std::u32string(1, c));
  WORD types[2] = {0, 0};
  if (!GetStringTypeW(CT_CTYPE3, w.c_str(), static_cast<int>(w.size()), types)) return false;
  return (types[0] & C3_NONSPACING) != 0;
}

std::u32string latinToAscii(char32_t c) {
  const auto* end = std::end(LatinAsciiTable);
  const auto* it = std::lower_bound(std::begin(LatinAsciiTable), end, c,
                                    [](const Transliteration& t, char32_t key) { return t.from < key; });
  if (it == end || it->from != c) return std::u32string(1, c);
  std::u32string s;
  for (const char* p = it->to; *p; ++p) s += static_cast<char32_t>(static_cast<unsigned char>(*p));
  return s;
}

}  // namespace talvoren
