#pragma once

#include <QFont>

#include "platform/fonts.h"

namespace talvoren {

/// The QFont for a LOGFONT: a negative height is the character height in pixels, a positive one the cell height
/// (both taken as pixel size); weight 0 is normal; "System" is the platform's general font, "Courier" and fixed
/// pitch ask for a typewriter face.
QFont fontFromLogfont(const LOGFONT& f);

/// The LOGFONT for a QFont chosen by the user (height as a negative pixel size).
LOGFONT logfontFromFont(const QFont& font);

}  // namespace talvoren
