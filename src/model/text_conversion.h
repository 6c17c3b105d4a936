#pragma once
// Text that comes in from outside (typed by the user, read from a player list) turned into the program's
// Windows-1252 text. A character Windows-1252 cannot hold becomes the nearest letters it can ("ř" → "r",
// "Ł" → "L", "Ș" → "S"): the Unicode decomposition without its accents, else the Latin-ASCII
// transliteration. Control characters (the C0 codes and DEL) are never part of a text.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talvoren {

/// One character a conversion changed (or, with an empty `to`, could not convert).
struct CharacterChange {
  char32_t from = 0;
  std::string to;  // Windows-1252 bytes
};

/// What converting a UTF-8 text gave.
struct ConvertedText {
  std::string text;                       // Windows-1252 bytes
  std::vector<CharacterChange> changed;   // each distinct character replaced by near letters, in order
  std::vector<char32_t> refused;          // each distinct character without near letters, in order
  std::vector<char32_t> controls;         // each distinct control character, left out
  bool malformed = false;                 // the bytes were not valid UTF-8 (the bad bytes are left out)
  bool exact() const { return changed.empty() && refused.empty() && controls.empty() && !malformed; }
};

/// Converts UTF-8 to Windows-1252, replacing what it cannot hold by the nearest letters it can; a character
/// without any becomes `placeholder` (left out by default).
ConvertedText utf8ToNearestCp1252(std::string_view utf8, std::string_view placeholder = {});

/// The nearest ASCII letters of a Windows-1252 text ("Müller" → "Muller", "Łukasz" → "Lukasz" once
/// converted, "ß" → "ss", "Æ" → "AE"); a character without any becomes "?". Control characters are left out.
std::string nearestAscii(std::string_view cp1252);

/// Whether `bytes` is valid UTF-8 (shortest forms, no surrogates).
bool isValidUtf8(std::string_view bytes);

/// Whether a file's bytes are to be read as UTF-8: they start with the UTF-8 byte-order mark, or they are
/// valid UTF-8 and hold a byte above 0x7F. Anything else is Windows-1252.
bool looksLikeUtf8(std::string_view bytes);

/// A character for a message, in UTF-8: "\"ř\" (U+0159)"; a control character only by its code ("U+000A").
std::string describeCharacter(char32_t c);

/// Whether a Windows-1252 text holds a control character (C0 or DEL); the first one in `found` when so.
bool hasControlCharacter(std::string_view cp1252, char32_t* found = nullptr);

/// What a text typed by the user becomes: the Windows-1252 text to store, or why it is refused. Control
/// characters and characters without near letters are refused; near letters are taken, and `note` says
/// which character became what, for the user to see.
struct TypedText {
  std::string text;     // Windows-1252; valid when `problem` is empty
  std::string problem;  // UTF-8 sentence naming the character, e.g. "the character \"李\" (U+674E) cannot be stored"
  std::string note;     // UTF-8: "\"ř\" (U+0159) is stored as \"r\"" (several joined by ", "); empty when exact
  char32_t character = 0;  // the character refused (0 for malformed UTF-8)
  bool control = false;    // it is a control character
  bool ok() const { return problem.empty(); }
};
TypedText convertTypedText(std::string_view utf8);

}  // namespace talvoren
