#pragma once

namespace talvoren {

inline constexpr const char* ProgramName = "Talvoren";
inline constexpr const char* ProgramVersion = "2.50";
/// Name and version as written into files ("createdWith", "lastSavedWith") and shown in titles.
inline constexpr const char* ProgramNameAndVersion = "Talvoren 2.50";

/// The same text, from the bundle library (keeps talvoren_core a real archive).
const char* programVersion();

}  // namespace talvoren
