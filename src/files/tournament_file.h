#pragma once

// The tournament file (*.tur): the Tournament object with its players in the object stream, followed by
// the screen and printer font descriptions. Version 22 is written; versions 1 … 22 are read, and what an
// older version lacks gets that version's fixed default.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "files/object_stream.h"
#include "model/tournament.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "platform/safe_write.h"

namespace talvoren {

/// The format version this program writes.
inline constexpr int16_t TournamentFileVersion = 22;

/// The class registry of the tournament file: "Tournament" and "TPlayer".
const ClassRegistry& tournamentFileClasses();

/// The format version named by a file's version text: the nine old release names ("Talvoren, V1.2" = 1 …
/// "Talvoren, V2.0" = 9), else the text's leading decimal number (blanks and a sign allowed; 0 without digits).
int versionFromText(std::string_view text);

/// Why a file was refused.
enum class TournamentReadProblem {
  None,
  InvalidVersion,  // the version text names no version ("Invalid File")
  NewerVersion,    // a version above 22
  Damaged,         // framing error, early end, or a count, index or value out of range
};

/// What reading a file's bytes gave, before any message is shown or the document is recomputed.
struct TournamentParse {
  std::unique_ptr<Tournament> tournament;  // nullptr when the file was refused
  FontPair fonts;                          // valid when fontsRead
  bool fontsRead = false;                  // version 15 and later carry the fonts
  TournamentReadProblem problem = TournamentReadProblem::None;
  StreamError error = StreamError::None;  // the stream's reason when refused
  std::size_t errorOffset = 0;            // where the stream stopped
  std::string detail;                     // a line for diagnostics (not shown to the user)
  bool extensionDropped = false;          // bytes after the fonts were not a sound extension block
};

/// Reads the tournament record, the fonts and the extension block. A refused file leaves nothing behind: no
/// document. A damaged extension block does not refuse the file: the document comes without it.
TournamentParse parseTournamentFile(std::string_view bytes);

/// Reads a tournament file (LoadTournamentFile steps: "Unable to open file." / "File Error" -- also for a
/// folder, a pipe or a device, which are not read --, a file above 16 MB refused unread, the reader's
/// messages, "Not a saved tournament or saved by an very old version (before 1.2)", the rounds-reduced message);
/// on success the document is fully recomputed, filePath set, saved = 1, fonts read (version >= 15) into `fonts`.
/// A damaged extension block is left out, with loadStatus ExtensionDropped and one message (MsgExtensionDropped).
/// A refused file's message carries the reason under it. What earlier builds could leave in a file is mended,
/// one message each, and the document is then not saved: a player number given twice (the later player gets
/// the next free number) and a super-bar member outside the top group (the flag is cleared).
/// On failure answers nullptr and `fonts` is unchanged.
std::unique_ptr<Tournament> loadTournamentFile(const std::string& path, FontPair& fonts, MessageSink& messages);
/// The same for a file already read whole (`read`, from readWholeFile), so that one read gives both the
/// document and what the file looked like.
std::unique_ptr<Tournament> loadTournamentRead(const std::string& path, const FileRead& read, FontPair& fonts,
                                               MessageSink& messages);

/// WriteTournamentFile to t.filePath: safe replace; on success saved = 1, fileVersion = 22, lastSavedWith set;
/// answers 1, or 2 after "Unable to save in the associated file" / "File Error" (the old file unchanged).
int writeTournamentFile(Tournament& t, const FontPair& fonts, MessageSink& messages);
/// The same through a given file system (tests make its steps fail); a failure's reason, in the system's
/// words, goes into `reason` when given.
int writeTournamentFile(Tournament& t, const FontPair& fonts, MessageSink& messages, FileSystem& fs,
                        std::string* reason = nullptr);

/// Shown once when a file's extension block was damaged and left out (captioned "File Error").
inline constexpr const char* MsgExtensionDropped =
    "The additions at the end of this file (EGD header and PINs) are damaged and were not loaded; "
    "the tournament itself is complete.";

/// The bytes of the file for `t` and `fonts`, as writeTournamentFile stores them (followed by the extension
/// block when `t` has data for it; version 22, lastSavedWith
/// the program's name and version); `t` itself is not changed.
std::string writeTournamentBytes(const Tournament& t, const FontPair& fonts);

/// Whether `bytes` begin as every tournament file does (the framed "Tournament" record).
bool hasTournamentSignature(std::string_view bytes);

/// In-memory form of the load: the reader's messages, recompute, saved = 1, fonts; nullptr (fonts unchanged)
/// after "Not a saved tournament or saved by an very old version (before 1.2)". filePath stays empty.
std::unique_ptr<Tournament> readTournamentBytes(std::string_view bytes, FontPair& fonts, MessageSink& messages);

}  // namespace talvoren
