#include "model/text_conversion.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "model/text.h"
#include "platform/unicode.h"

namespace talvoren {

namespace {

bool isControl(char32_t c) { return c < 0x20 || c == 0x7F; }

// The Windows-1252 byte of one code point, if it has one.
std::optional<char> cp1252Byte(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (unsigned b = 0x80; b <= 0x9F; ++b) {
    if (cp1252CodePoint(static_cast<unsigned char>(b)) == c && c != 0xFFFD) return static_cast<char>(b);
  }
  return std::nullopt;
}

// All of `s` in Windows-1252 (no control characters), or nullopt.
std::optional<std::string> encodable(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    auto b = cp1252Byte(c);
    if (!b || isControl(c)) return std::nullopt;
    out += *b;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

// The decomposition of `c` (compatibility forms included), its accents dropped one by one from the end
// until what is left, composed again, fits `fits`.
template <class Fits>
std::optional<std::string> withoutAccents(char32_t c, Fits fits) {
  std::u32string d = compatibilityDecomposition(c);
  for (;;) {
    if (auto s = fits(canonicalComposition(d))) return s;
    if (d.empty() || !isCombiningMark(d.back())) return std::nullopt;
    d.pop_back();
  }
}

template <class Fits>
std::optional<std::string> transliterated(char32_t c, Fits fits) {
  const std::u32string s = latinToAscii(c);
  if (s == std::u32string(1, c)) return std::nullopt;
  return fits(s);
}

// The nearest Windows-1252 letters of a character Windows-1252 cannot hold.
std::optional<std::string> nearestCp1252(char32_t c) {
  if (auto s = withoutAccents(c, encodable)) return s;
  return transliterated(c, encodable);
}

std::optional<std::string> asciiOnly(const std::u32string& s) {
  auto bytes = encodable(s);
  if (!bytes) return std::nullopt;
  for (char ch : *bytes)
    if (static_cast<unsigned char>(ch) >= 0x80) return std::nullopt;
  return bytes;
}

// The next code point of UTF-8 text at `i`, moving `i` past it; -1 for a malformed sequence, of which only
// its longest valid beginning is passed over (at least one byte), so the next character is not lost.
int32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int trail = 0;
  int32_t c = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the first trail byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    trail = 1;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trail = 2;
    c = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trail = 3;
    c = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return -1;
  }
  for (int k = 0; k < trail; ++k, low = 0x80, high = 0xBF) {
    if (i >= s.size() || byte(i) < low || byte(i) > high) return -1;
    c = (c << 6) | (byte(i++) & 0x3F);
  }
  return c;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

template <class T>
void addOnce(std::vector<T>& list, const T& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

std::string hexCode(char32_t c) {
  static constexpr char Digits[] = "0123456789ABCDEF";
  std::string hex;
  for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) hex += Digits[(c >> shift) & 15];
  return "U+" + hex;
}

}  // namespace

bool isValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();)
    if (nextCodePoint(bytes, i) < 0) return false;
  return true;
}

bool looksLikeUtf8(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return true;
  bool high = std::any_of(bytes.begin(), bytes.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; });
  return high && isValidUtf8(bytes);
}

ConvertedText utf8ToNearestCp1252(std::string_view utf8, std::string_view placeholder) {
  ConvertedText out;
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  for (std::size_t i = 0; i < utf8.size();) {
    const int32_t u = nextCodePoint(utf8, i);
    if (u < 0) {
      out.malformed = true;
      continue;
    }
    const auto c = static_cast<char32_t>(u);
    if (isControl(c)) {
      addOnce(out.controls, c);
      continue;
    }
    if (auto b = cp1252Byte(c)) {
      out.text += *b;
      continue;
    }
    if (auto near = nearestCp1252(c)) {
      out.text += *near;
      bool seen = std::any_of(out.changed.begin(), out.changed.end(), [c](const auto& ch) { return ch.from == c; });
      if (!seen) out.changed.push_back({c, *near});
      continue;
    }
    addOnce(out.refused, c);
    out.text += placeholder;
  }
  return out;
}

std::string nearestAscii(std::string_view cp1252) {
  std::string out;
  for (char ch : cp1252) {
    const auto byte = static_cast<unsigned char>(ch);
    const char32_t c = cp1252CodePoint(byte);
    if (isControl(c)) continue;
    if (byte < 0x80) {
      out += ch;
      continue;
    }
    if (auto s = withoutAccents(c, asciiOnly)) {
      out += *s;
    } else if (auto t = transliterated(c, asciiOnly)) {
      out += *t;
    } else {
      out += '?';
    }
  }
  return out;
}

std::string describeCharacter(char32_t c) {
  if (isControl(c) || (c >= 0x80 && c < 0xA0)) return hexCode(c);
  std::string s = "\"";
  appendUtf8(s, c);
  return s + "\" (" + hexCode(c) + ")";
}

bool hasControlCharacter(std::string_view cp1252, char32_t* found) {
  for (char ch : cp1252) {
    const auto c = static_cast<char32_t>(static_cast<unsigned char>(ch));
    if (isControl(c)) {
      if (found) *found = c;
      return true;
    }
  }
  return false;
}

TypedText convertTypedText(std::string_view utf8) {
  TypedText typed;
  const ConvertedText c = utf8ToNearestCp1252(utf8);
  if (c.malformed) {
    typed.problem = "the text is not valid UTF-8";
  } else if (!c.controls.empty()) {
    typed.character = c.controls.front();
    typed.control = true;
    typed.problem = "the control character " + describeCharacter(c.controls.front()) +
                    " cannot be part of a text (line breaks, tabs and escape codes are refused)";
  } else if (!c.refused.empty()) {
    typed.character = c.refused.front();
    typed.problem = "the character " + describeCharacter(c.refused.front()) +
                    " cannot be stored (the tournament file holds only Windows-1252 characters)";
  }
  if (!typed.ok()) return typed;
  typed.text = c.text;
  for (const CharacterChange& ch : c.changed) {
    if (!typed.note.empty()) typed.note += ", ";
    typed.note += describeCharacter(ch.from) + " is stored as \"" + cp1252ToUtf8(ch.to) + "\"";
  }
  return typed;
}

}  // namespace talvoren
