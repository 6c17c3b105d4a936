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

}  // namespace talvoren
