#include "platform/fonts.h"

namespace talvoren {

LOGFONT defaultScreenFont() {
  LOGFONT f;
  f.height = 12;
  f.faceName = "System";
  return f;
}

LOGFONT defaultPrinterFont() {
  LOGFONT f;
  f.faceName = "Courier";
  return f;
}

int fontPixelHeight(const LOGFONT& f) {
  if (f.height == 0) return 13;
  return f.height < 0 ? -f.height : f.height;
}

LOGFONT withPixelHeight(LOGFONT f, int pixels) {
  f.height = static_cast<int16_t>(f.height > 0 ? pixels : -pixels);
  return f;
}

int pointsToPixels(int points) { return (points * FontPixelsPerInch + 36) / 72; }

}  // namespace talvoren
