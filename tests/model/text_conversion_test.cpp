#include "model/text_conversion.h"

#include <gtest/gtest.h>

#include "model/text.h"

namespace talvoren {
namespace {

TEST(NearestText, NearestWindows1252Letters) {
  struct Case {
    const char* utf8;
    const char* cp1252;
    std::vector<char32_t> changed;
    std::vector<char32_t> refused;
  } cases[] = {
      {"M\xC3\xBCller", "M\xFCller", {}, {}},                            // Müller: held as it is
      {"Dvo\xC5\x99\xC3\xA1k", "Dvor\xE1k", {0x159}, {}},                // Dvořák: ř has an accent to drop
      {"\xC5\x81ukasz", "Lukasz", {0x141}, {}},                          // Łukasz: Ł has no decomposition
      {"\xC8\x98tefan", "Stefan", {0x218}, {}},                          // Ștefan: comma below
      {"\xC7\xBB", "\xE5", {0x1FB}, {}},                                 // ǻ keeps the ring it can hold
      {"\xEF\xAC\x81n", "fin", {0xFB01}, {}},                            // the ﬁ ligature
      {"\xC5\xA0\xC5\xBE", "\x8A\x9E", {}, {}},                          // Š ž are Windows-1252
      {"\xE6\x9D\x8E Ann", " Ann", {}, {0x674E}},                        // 李: nothing near
      {"\xEF\xBB\xBF" "Abe", "Abe", {}, {}},                             // a byte-order mark is no text
      {"\xC4\x8C\xC4\x8D\xC4\x8C", "CcC", {0x10C, 0x10D}, {}},           // each character reported once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    ConvertedText r = utf8ToNearestCp1252(c.utf8);
    EXPECT_EQ(r.text, c.cp1252);
    std::vector<char32_t> changed;
    for (const auto& ch : r.changed) changed.push_back(ch.from);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(r.refused, c.refused);
    EXPECT_FALSE(r.malformed);
  }
  ConvertedText bad = utf8ToNearestCp1252("A\xC3(\xC0\x80" "B\n");
  EXPECT_TRUE(bad.malformed);
  EXPECT_EQ(bad.text, "A(B");
  EXPECT_EQ(bad.controls, std::vector<char32_t>{U'\n'});
}

TEST(NearestText, NearestAscii) {
  EXPECT_EQ(nearestAscii("M\xFCller"), "Muller");
  EXPECT_EQ(nearestAscii("Stra\xDF" "e \xC6sir \x8A" "a\xF1" "e"), "Strasse AEsir Sane");
  EXPECT_EQ(nearestAscii("\xD8ystein \xBD"), "Oystein  1/2");
  EXPECT_EQ(nearestAscii("Tab\there"), "Tabhere");
}

TEST(NearestText, FileEncodingIsUtf8OnlyWhenItSaysSoOrProvesIt) {
  EXPECT_TRUE(looksLikeUtf8("M\xC3\xBCller|Hans"));
  EXPECT_TRUE(looksLikeUtf8("\xEF\xBB\xBF" "plain"));
  EXPECT_FALSE(looksLikeUtf8("plain ASCII"));
  EXPECT_FALSE(looksLikeUtf8("M\xFCller|Hans"));            // Windows-1252
  EXPECT_FALSE(looksLikeUtf8("\xC3\xBC and then \xFC"));    // not valid as a whole
  EXPECT_FALSE(looksLikeUtf8("\xED\xA0\x80"));              // a surrogate
}

TEST(NearestText, TypedTextNamesTheCharacterItChangesOrRefuses) {
  TypedText ok = convertTypedText("Dvo\xC5\x99\xC3\xA1k");
  ASSERT_TRUE(ok.ok());
  EXPECT_EQ(ok.text, "Dvor\xE1k");
  EXPECT_EQ(ok.note, "\"\xC5\x99\" (U+0159) is stored as \"r\"");
  EXPECT_EQ(convertTypedText("Plain").note, "");

  struct Refused {
    const char* utf8;
    const char* names;
  } refused[] = {
      {"Li\xE6\x9D\x8E", "\"\xE6\x9D\x8E\" (U+674E)"},
      {"Two\nlines", "U+000A"},
      {"Tab\tbed", "U+0009"},
      {"\x1B[31mred", "U+001B"},
      {"\xC3", "not valid UTF-8"},
  };
  for (const Refused& r : refused) {
    TypedText t = convertTypedText(r.utf8);
    EXPECT_FALSE(t.ok()) << r.utf8;
    EXPECT_NE(t.problem.find(r.names), std::string::npos) << t.problem;
  }
  TypedText nul = convertTypedText(std::string_view("N\0L", 3));
  EXPECT_NE(nul.problem.find("U+0000"), std::string::npos) << nul.problem;
}

}  // namespace
}  // namespace talvoren
