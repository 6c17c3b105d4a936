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

}  // namespace talvoren
