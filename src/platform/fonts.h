#pragma once

#include <cstdint>
#include <string>

namespace talvoren {

/// A font description in the field order of the Windows logical font. The tournament file stores two of
/// them after the tournament record; the Qt front-end maps them to and from QFont.
struct LOGFONT {
  int16_t height = 0;
  int16_t width = 0;
  int16_t escapement = 0;
  int16_t orientation = 0;
  int16_t weight = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
  uint8_t strikeOut = 0;
  uint8_t charSet = 0;
  uint8_t outPrecision = 0;
  uint8_t clipPrecision = 0;
  uint8_t quality = 0;
  uint8_t pitchAndFamily = 0;
  std::string faceName;  // at most 31 characters

  bool operator==(const LOGFONT&) const = default;
};

inline constexpr std::size_t FaceNameSize = 31;

/// The views' font: height 12, face "System".
LOGFONT defaultScreenFont();
/// The font of every printout: face "Courier".
LOGFONT defaultPrinterFont();

/// Screen pixels per inch: the unit of a LOGFONT height.
inline constexpr int FontPixelsPerInch = 96;

/// The size of `f` in screen pixels (the absolute height); height 0, a printer's usual 10 points, counts 13.
int fontPixelHeight(const LOGFONT& f);
/// `f` at `pixels` screen pixels, keeping whether its height counts the character (negative) or the cell.
LOGFONT withPixelHeight(LOGFONT f, int pixels);
/// Screen pixels of a size in points, rounded (6 -> 8, 10 -> 13).
int pointsToPixels(int points);

/// The two fonts that travel with a tournament file.
struct FontPair {
  LOGFONT screen = defaultScreenFont();
  LOGFONT printer = defaultPrinterFont();
};

}  // namespace talvoren
