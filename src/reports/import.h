#pragma once
// Adding players to the open tournament from a text file (one player per line) or from another
// tournament file. Existing players are never changed or removed; unknown countries and clubs are added.
//
// Entry points:
//   importPlayersFromText(t, path, messages)        importPlayersFromTextBytes(t, bytes, messages)
//   importPlayersFromTournament(t, path, messages)  importPlayersFrom(t, source)
//   parseImportLine(line)                           the seven fields of one line, trimmed and cut
//   ImportReport                                    what was added and what was left out
//
// Line format: fields separated by "|": surname (29), first name (19), strength (9), club (19),
// country (14), rating (9), registration (1: "p" preliminary, "f" final, else the tournament's default).
// CR and LF end lines; empty lines are skipped; ";" starts a comment; a last line without a line end is
// not used (and reported, when it holds more than blanks). The whole file is read (at most 16 MB). A file that is valid UTF-8 with bytes above 0x7F, or
// starts with the UTF-8 byte-order mark, is read as UTF-8 (characters Windows-1252 cannot hold become the
// nearest letters it can, each such name reported once); any other is Windows-1252. Control characters
// are left out and reported. A tournament file gives its players; a file with NUL bytes is refused, and so is a
// web page of more than one line none of which has a "|" (the EGD rating list; a list of names alone is a list). Players that cannot be kept (table full at 999, line longer than 913
// characters, a last line without a line end) are reported once after the import: "N players were not imported: ...".

#include <string>
#include <string_view>
#include <vector>

#include "model/tournament.h"
#include "platform/messages.h"

namespace talvoren {

/// Longest line that is kept (without its comment).
inline constexpr std::size_t MaxImportLine = 913;

/// The seven fields of one import line.
struct ImportFields {
  std::string surname;
  std::string firstName;
  std::string strength;
  std::string club;
  std::string country;
  std::string rating;
  std::string registration;
};

/// What an import did.
struct ImportReport {
  bool opened = true;             // false: the file was refused with a message and nothing changed
  int added = 0;                  // players added
  int tableFull = 0;              // players dropped because 999 were registered
  std::vector<int> tooLongLines;  // 1-based numbers of the lines refused for their length
  int unendedLine = 0;            // number of a last line that was not used for want of a line end, or 0
  std::vector<std::string> changedNames;  // "first surname (line n)" of each name whose characters were changed
  std::vector<int> controlLines;          // lines whose control characters were left out
  std::vector<std::string> controlNames;  // players of another tournament whose texts lost control characters
  bool readAsTournament = false;          // the file was a tournament file and gave its players
  int notImported() const { return tableFull + static_cast<int>(tooLongLines.size()) + (unendedLine > 0 ? 1 : 0); }
};

/// Splits one line (comment already removed) into its fields: white space trimmed, cut to capacity,
/// text after the seventh field ignored.
ImportFields parseImportLine(std::string_view line);

/// The rating field as a number: leading blanks and a sign allowed, reading stops at the first other
/// character; no digits or a negative value give 0, values above 32767 give 32767.
int16_t parseImportRating(std::string_view field);

/// Imports the players of a text file, recomputes and reports dropped players on `messages`.
ImportReport importPlayersFromText(Tournament& t, const std::string& path, MessageSink& messages);
/// The same from the file's bytes.
ImportReport importPlayersFromTextBytes(Tournament& t, std::string_view bytes, MessageSink& messages);

/// Imports the players of another tournament file (without their games), recomputes, reports drops.
/// A file that is not a tournament file adds nothing (its reader shows its own message).
ImportReport importPlayersFromTournament(Tournament& t, const std::string& path, MessageSink& messages);
/// Copies every player of `source` into `t` (names, info, strength, rating, Joker and AsianName bits; the
/// tournament's default registration; no games). Does not recompute.
ImportReport importPlayersFrom(Tournament& t, const Tournament& source);

/// The message of the dropped players, empty when none were dropped.
std::string notImportedMessage(const ImportReport& report);
/// The message of the names changed to the nearest letters and the lines whose control characters were
/// left out (caption "Import"), empty when nothing was changed.
std::string importChangesMessage(const ImportReport& report);

}  // namespace talvoren
