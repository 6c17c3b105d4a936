#pragma once
// The few Unicode character operations the text conversion needs, from the system's Unicode library:
// ICU on Linux, the Windows API (with a table of transliterations) on Windows.

#include <string>

namespace talvoren {

/// The compatibility decomposition (NFKD) of one character; the character itself when it has none.
std::u32string compatibilityDecomposition(char32_t c);

/// The canonical composition (NFC) of a text.
std::u32string canonicalComposition(const std::u32string& text);

/// Whether `c` is a combining mark (an accent and the like) that follows the letter it belongs to.
bool isCombiningMark(char32_t c);

/// The Latin-ASCII transliteration of one character ("Ł" → "L", "ß" → "ss", "½" → " 1/2"); the character
/// itself when it has none.
std::u32string latinToAscii(char32_t c);

}  // namespace talvoren
