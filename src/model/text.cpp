#include "model/text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/unicode.h"

namespace talvoren {

namespace {

// 0x80 … 0x9F of Windows-1252; 0xFFFD marks the five codes the character set leaves unassigned.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                                    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

unsigned char lowerAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

}  // namespace

std::string capped(std::string_view value, std::size_t capacity) {
  return std::string(value.substr(0, std::min(capacity, value.size())));
}

int compareBytes(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int compareIgnoringAsciiCase(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto x = lowerAscii(static_cast<unsigned char>(a[i])), y = lowerAscii(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

char32_t cp1252CodePoint(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

std::string cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char ch : bytes) appendUtf8(out, cp1252CodePoint(static_cast<unsigned char>(ch)));
  return out;
}

std::optional<std::string> utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto c0 = static_cast<unsigned char>(utf8[i]);
    char32_t cp;
    std::size_t len;
    if (c0 < 0x80) {
      cp = c0;
      len = 1;
    } else if ((c0 & 0xE0) == 0xC0) {
      cp = c0 & 0x1F;
      len = 2;
    } else if ((c0 & 0xF0) == 0xE0) {
      cp = c0 & 0x0F;
      len = 3;
    } else if ((c0 & 0xF8) == 0xF0) {
      cp = c0 & 0x07;
      len = 4;
    } else {
      return std::nullopt;
    }
    if (i + len > utf8.size()) return std::nullopt;
    for (std::size_t k = 1; k < len; ++k) {
      auto c = static_cast<unsigned char>(utf8[i + k]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      cp = (cp << 6) | (c & 0x3F);
    }
    i += len;
    // An overlong form ("C0 80" for NUL, "C1 81" for 'A') is malformed: it would let a byte in that the
    // plain form of the text does not show.
    static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < shortest[len]) return std::nullopt;
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
      out += static_cast<char>(cp);
      continue;
    }
    bool found = false;
    for (std::size_t k = 0; k < kHighControls.size(); ++k) {
      if (kHighControls[k] == cp && cp != 0xFFFD) {
        out += static_cast<char>(0x80 + k);
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
  }
  return out;
}

namespace {

/// The next code point of `utf8` at `i` (which it moves on); nullopt for a byte that starts no valid character.
std::optional<char32_t> nextCodePoint(std::string_view utf8, std::size_t& i) {
  const auto c0 = static_cast<unsigned char>(utf8[i]);
  std::size_t len = c0 < 0x80 ? 1 : (c0 & 0xE0) == 0xC0 ? 2 : (c0 & 0xF0) == 0xE0 ? 3 : (c0 & 0xF8) == 0xF0 ? 4 : 0;
  if (len == 0 || i + len > utf8.size()) {
    ++i;
    return std::nullopt;
  }
  char32_t cp = len == 1 ? c0 : len == 2 ? (c0 & 0x1F) : len == 3 ? (c0 & 0x0F) : (c0 & 0x07);
  for (std::size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(utf8[i + k]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return std::nullopt;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += len;
  static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < shortest[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return cp;
}

void appendKeyChar(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(lowerAscii(static_cast<unsigned char>(c)));
  } else if (c < 0x10000) {
    appendUtf8(out, c);
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

/// One character of a key: the letters without their accents, then the Latin-ASCII form of what is left.
void appendFolded(std::string& out, char32_t c) {
  if (c < 0x80) {
    appendKeyChar(out, c);
    return;
  }
  for (char32_t d : compatibilityDecomposition(c)) {
    if (isCombiningMark(d)) continue;
    if (d < 0x80) {
      appendKeyChar(out, d);
      continue;
    }
    const std::u32string ascii = latinToAscii(d);
    const bool isAscii = !ascii.empty() && std::all_of(ascii.begin(), ascii.end(), [](char32_t a) { return a < 0x80; });
    if (isAscii) {
      for (char32_t a : ascii) appendKeyChar(out, a);
    } else {
      appendKeyChar(out, d);
    }
  }
}

}  // namespace

std::string searchKey(std::string_view utf8) {
  std::string key;
  key.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size())
    if (const std::optional<char32_t> c = nextCodePoint(utf8, i)) appendFolded(key, *c);
  return key;
}

bool matchesFilter(std::string_view text, std::string_view filter) {
  const std::string f = searchKey(filter);
  return f.empty() || searchKey(text).find(f) != std::string::npos;
}

}  // namespace talvoren
