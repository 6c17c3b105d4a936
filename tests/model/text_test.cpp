#include "model/text.h"

#include <gtest/gtest.h>

namespace talvoren {
namespace {

TEST(TextConversion, Utf8ToWindows1252) {
  struct Case {
    const char* utf8;
    std::optional<std::string> cp1252;
  };
  const Case cases[] = {
      {"Go", std::string("Go")},
      {"\xC2\xBD", std::string("\xBD")},      // ½
      {"\xE2\x82\xAC", std::string("\x80")},  // €, from the 0x80 … 0x9F block
      {"M\xC3\xBCller", std::string("M\xFC"
                                    "ller")},  // ü
      {"\xE2\x80\xBD", std::nullopt},          // ‽ has no Windows-1252 code
      {"\xC3", std::nullopt},                  // cut short
      {"\xC3\x28", std::nullopt},              // bad continuation byte
      {"\xC0\x80", std::nullopt},              // overlong NUL
      {"\xC1\x81", std::nullopt},              // overlong 'A'
      {"\xE0\x82\xBD", std::nullopt},          // overlong ½
      {"\xF0\x80\x82\xAC", std::nullopt},      // overlong in four bytes
  };
  for (const Case& c : cases) EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
}

TEST(TextConversion, RoundTripOfEveryAssignedByte) {
  for (int b = 1; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    if (cp1252CodePoint(static_cast<unsigned char>(b)) == 0xFFFD) continue;
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(one)), one) << b;
  }
}

TEST(TextComparison, BytesAndAsciiCase) {
  EXPECT_LT(compareBytes("Abc", "abc"), 0);  // capitals first
  EXPECT_GT(compareBytes("\xE9", "z"), 0);   // unsigned bytes: é after z
  EXPECT_LT(compareBytes("ab", "abc"), 0);
  EXPECT_EQ(compareIgnoringAsciiCase("GER", "ger"), 0);
  EXPECT_NE(compareIgnoringAsciiCase("\xC9", "\xE9"), 0);  // É and é are not ASCII letters
  EXPECT_EQ(capped("abcdef", 3), "abc");
  EXPECT_EQ(capped("ab", 3), "ab");
}

// The filter fields find a name whatever its accents and letter case.
TEST(SearchKey, AccentsAndCaseDoNotCount) {
  struct Case {
    const char* text;
    const char* key;
  };
  const Case cases[] = {
      {"Dvo\xC5\x99\xC3\xA1k", "dvorak"},  // Dvořák (ř has no Windows-1252 code)
      {"DVORAK", "dvorak"},
      {"M\xC3\xBCller", "muller"},                               // Müller
      {"Stra\xC3\x9F\x65", "strasse"},                           // Straße
      {"\xC5\x81ukasz", "lukasz"},                               // Ł: no decomposition, its Latin form
      {"\xC3\x86sir", "aesir"},                                  // Æ
      {"Go\xEF\xBC\xA1", "goa"},                                 // a full-width A is an A
      {"\xE6\xBC\xA2\xE5\xAD\x97", "\xE6\xBC\xA2\xE5\xAD\x97"},  // 漢字 stays
      {"a\xFF\x62", "ab"},                                       // a byte that is no UTF-8 is left out
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(searchKey(c.text), c.key) << c.text;
  // A Windows-1252 name of the tournament, as the lists show it.
  EXPECT_EQ(searchKey(cp1252ToUtf8("Tom\xE1\x9A Kr\xE1l")), "tomas kral");
  EXPECT_TRUE(matchesFilter(cp1252ToUtf8("Dvor\xE1k Petr (1 Dan)"), "DVORA"));
  EXPECT_TRUE(matchesFilter("W\xC3\xB3jcik Ola (20 Kyu)", "wojc"));
  EXPECT_TRUE(matchesFilter("Anything", ""));
  EXPECT_FALSE(matchesFilter("Novak Jan", "nowak"));
}

}  // namespace
}  // namespace talvoren
