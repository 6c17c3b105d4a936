#pragma once

namespace talvoren {

inline constexpr const char* ProgramName = "Talvoren";
inline constexpr const char* ProgramVersion = "2.50";
/// Name and version as written into files ("createdWith", "lastSavedWith") and shown in titles.
inline constexpr const char* ProgramNameAndVersion = "Talvoren 2.50";

}  // namespace talvoren
