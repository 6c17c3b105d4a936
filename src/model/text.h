#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace talvoren {

/// Texts inside the program are Windows-1252 byte strings. These helpers keep them within their fields.

/// `value` cut to at most `capacity` bytes (the field's characters, without terminator).
std::string capped(std::string_view value, std::size_t capacity);

/// Byte-wise comparison as strcmp does it (unsigned bytes): negative, 0 or positive.
int compareBytes(std::string_view a, std::string_view b);

/// Comparison that ignores the case of the ASCII letters a–z only (country and club lists).
int compareIgnoringAsciiCase(std::string_view a, std::string_view b);

/// Windows-1252 bytes to UTF-8 (for the terminal and the GUI). Unassigned bytes map to U+FFFD.
std::string cp1252ToUtf8(std::string_view bytes);

/// UTF-8 to Windows-1252; nullopt when a character has no Windows-1252 code or the UTF-8 is malformed,
/// so that text typed by the user is refused rather than changed silently.
std::optional<std::string> utf8ToCp1252(std::string_view utf8);

/// Unicode code point of one Windows-1252 byte (0xFFFD for the five unassigned codes).
char32_t cp1252CodePoint(unsigned char byte);

/// The form of a name in which the filter fields of the player lists find it: accents and letter case do not
/// count ("Dvořák", "DVORAK" and "dvorak" have one key; "ß" is "ss", "Ł" is "l", "Æ" is "ae"). Letters without
/// a Latin form (CJK, Cyrillic, …) stay as they are. `utf8` is UTF-8 (a Windows-1252 name goes through
/// cp1252ToUtf8 first); bytes that are no UTF-8 are left out. The key is UTF-8.
std::string searchKey(std::string_view utf8);

/// Whether the key of `filter` is part of the key of `text` (both UTF-8); an empty filter is part of every text.
bool matchesFilter(std::string_view text, std::string_view filter);

}  // namespace talvoren
