#include "model/text_conversion.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "model/text.h"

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
std::optional<std::string> encodable(const icu::UnicodeString& s) {
  std::string out;
  for (int32_t i = 0; i < s.length();) {
    UChar32 c = s.char32At(i);
    i += U16_LENGTH(c);
    auto b = cp1252Byte(static_cast<char32_t>(c));
    if (!b || isControl(static_cast<char32_t>(c))) return std::nullopt;
    out += *b;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

icu::Transliterator* latinAscii() {
  // One per thread: a transliterator keeps state while it works.
  thread_local std::unique_ptr<icu::Transliterator> t = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance("Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status)) made.reset();
    return made;
  }();
  return t.get();
}

// The decomposition of `c` (compatibility forms included), its accents dropped one by one from the end
// until what is left, composed again, fits `fits`.
template <class Fits>
std::optional<std::string> withoutAccents(char32_t c, Fits fits) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::nullopt;
  icu::UnicodeString d = nfkd->normalize(icu::UnicodeString(static_cast<UChar32>(c)), status);
  if (U_FAILURE(status)) return std::nullopt;
  for (;;) {
    icu::UnicodeString composed = nfc->normalize(d, status);
    if (U_FAILURE(status)) return std::nullopt;
    if (auto s = fits(composed)) return s;
    if (d.isEmpty()) return std::nullopt;
    UChar32 last = d.char32At(d.length() - 1);
    if (u_charType(last) != U_NON_SPACING_MARK && u_charType(last) != U_COMBINING_SPACING_MARK &&
        u_charType(last) != U_ENCLOSING_MARK)
      return std::nullopt;
    d.truncate(d.length() - U16_LENGTH(last));
  }
}

template <class Fits>
std::optional<std::string> transliterated(char32_t c, Fits fits) {
  icu::Transliterator* t = latinAscii();
  if (!t) return std::nullopt;
  icu::UnicodeString s(static_cast<UChar32>(c));
  t->transliterate(s);
  if (s == icu::UnicodeString(static_cast<UChar32>(c))) return std::nullopt;
  return fits(s);
}

// The nearest Windows-1252 letters of a character Windows-1252 cannot hold.
std::optional<std::string> nearestCp1252(char32_t c) {
  if (auto s = withoutAccents(c, encodable)) return s;
  return transliterated(c, encodable);
}

std::optional<std::string> asciiOnly(const icu::UnicodeString& s) {
  auto bytes = encodable(s);
  if (!bytes) return std::nullopt;
  for (char ch : *bytes)
    if (static_cast<unsigned char>(ch) >= 0x80) return std::nullopt;
  return bytes;
}

void appendUtf8(std::string& out, char32_t c) {
  char buffer[4];
  int32_t n = 0;
  UBool error = false;
  // ICU's macro stores the code point in an unsigned temporary and casts in C style.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
  U8_APPEND(reinterpret_cast<uint8_t*>(buffer), n, 4, static_cast<UChar32>(c), error);
#pragma GCC diagnostic pop
  if (!error) out.append(buffer, static_cast<std::size_t>(n));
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
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  const auto length = static_cast<int32_t>(std::min<std::size_t>(bytes.size(), INT32_MAX));
  if (bytes.size() > static_cast<std::size_t>(length)) return false;
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c < 0) return false;
  }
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
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  const auto length = static_cast<int32_t>(std::min<std::size_t>(utf8.size(), INT32_MAX));
  for (int32_t i = 0; i < length;) {
    UChar32 u;
    U8_NEXT(s, i, length, u);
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
