#pragma once
// Where the program finds the files it ships with (the user guide), relative to its own location, so that
// the same program works from its build folder, from an installed tree and from a copied folder.

#include <optional>
#include <string>

namespace talvoren {

/// The folder below an installation prefix that holds the program's shared files (guide, example).
inline constexpr const char* DataFolderBelowPrefix = "share/talvoren";

/// The user guide "guide.html" for a program that runs from the folder `programDir`: next to the program
/// (a build folder, a program folder on Windows) or in the installed data folder `<prefix>/share/talvoren`
/// beside `<prefix>/bin`. Answers the first of these that is a regular file, nullopt when there is none.
std::optional<std::string> findUserGuide(const std::string& programDir);

}  // namespace talvoren
