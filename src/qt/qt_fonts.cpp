#include "qt_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <cstdlib>

#include "model/text.h"
#include "qt_text.h"

namespace talvoren {

namespace {
constexpr uint8_t FixedPitch = 0x01;
constexpr uint8_t FamilyModern = 0x30;
constexpr uint8_t FamilySwiss = 0x20;
constexpr uint8_t VariablePitch = 0x02;
}  // namespace

QFont fontFromLogfont(const LOGFONT& f) {
  QFont font;
  const QString face = toQt(f.faceName);
  if (face.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0 || face.isEmpty()) {
    font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  } else {
    font.setFamily(face);
  }
  if (face.startsWith(QStringLiteral("Courier"), Qt::CaseInsensitive) || (f.pitchAndFamily & 0x03) == FixedPitch ||
      (f.pitchAndFamily & 0xF0) == FamilyModern) {
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
  }
  if (f.height != 0) font.setPixelSize(std::abs(f.height));
  if (f.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(f.weight, 100, 900)));
  font.setItalic(f.italic != 0);
  font.setUnderline(f.underline != 0);
  font.setStrikeOut(f.strikeOut != 0);
  return font;
}

LOGFONT logfontFromFont(const QFont& font) {
  LOGFONT f;
  const QFontInfo info(font);
  const int px = font.pixelSize() > 0 ? font.pixelSize() : info.pixelSize();
  f.height = static_cast<int16_t>(-px);
  f.weight = static_cast<int16_t>(font.weight());
  f.italic = font.italic() ? 1 : 0;
  f.underline = font.underline() ? 1 : 0;
  f.strikeOut = font.strikeOut() ? 1 : 0;
  f.pitchAndFamily = info.fixedPitch() ? (FixedPitch | FamilyModern) : (VariablePitch | FamilySwiss);
  // A family name outside Windows-1252 cannot be stored; keep the family the platform resolved in that case.
  auto face = fromQt(font.family());
  if (!face) face = fromQt(info.family());
  f.faceName = capped(face.value_or(std::string("System")), FaceNameSize);
  return f;
}

}  // namespace talvoren
