#pragma once
// UTF-8 ↔ UTF-16 for the Windows side of the platform layer: the program's paths and texts are UTF-8, the
// Windows API takes and gives UTF-16.
#ifdef _WIN32

#include <string>

namespace talvoren {

/// UTF-8 as UTF-16; invalid bytes become U+FFFD.
std::wstring utf16FromUtf8(const std::string& utf8);

/// UTF-16 as UTF-8; a lone surrogate becomes U+FFFD.
std::string utf8FromUtf16(const std::wstring& utf16);

/// The system's words for an error code of GetLastError(), in UTF-8, without the trailing line break.
std::string systemMessage(unsigned long error);

}  // namespace talvoren

#endif
