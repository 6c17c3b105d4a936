// The Unicode character operations from ICU.
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/unicode.h"

namespace talvoren {

namespace {

icu::UnicodeString toIcu(const std::u32string& s) {
  icu::UnicodeString u;
  for (char32_t c : s) u.append(static_cast<UChar32>(c));
  return u;
}

std::u32string fromIcu(const icu::UnicodeString& u) {
  std::u32string s;
  for (int32_t i = 0; i < u.length();) {
    const UChar32 c = u.char32At(i);
    i += U16_LENGTH(c);
    s += static_cast<char32_t>(c);
  }
  return s;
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

}  // namespace

std::u32string compatibilityDecomposition(char32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkd = icu::Normalizer2::getNFKDInstance(status);
  if (U_FAILURE(status)) return std::u32string(1, c);
  icu::UnicodeString d = nfkd->normalize(icu::UnicodeString(static_cast<UChar32>(c)), status);
  if (U_FAILURE(status)) return std::u32string(1, c);
  return fromIcu(d);
}

std::u32string canonicalComposition(const std::u32string& text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return text;
  icu::UnicodeString composed = nfc->normalize(toIcu(text), status);
  if (U_FAILURE(status)) return text;
  return fromIcu(composed);
}

bool isCombiningMark(char32_t c) {
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK || type == U_ENCLOSING_MARK;
}

std::u32string latinToAscii(char32_t c) {
  icu::Transliterator* t = latinAscii();
  if (!t) return std::u32string(1, c);
  icu::UnicodeString s(static_cast<UChar32>(c));
  t->transliterate(s);
  return fromIcu(s);
}

}  // namespace talvoren
