#pragma once

#include <optional>

#include "model/tournament.h"
#include "platform/messages.h"
#include "platform/shell_platform.h"
#include "reports/egd_rating_list.h"
#include "shell/command_table.h"

namespace talvoren {

/// Asks where an export or a printout goes. The open tournament's own file (`tournamentFile`, empty for none)
/// is refused, whatever the chooser's overwrite question was answered: writing there would destroy the
/// tournament. The refusal is said ("File Error") and counts as a call-off (nullopt), as does Cancel.
std::optional<std::string> chooseOutputFile(const std::string& tournamentFile, FileChooser& files, MessageSink& messages,
                                            const std::vector<FileFilter>& filters, std::string_view initialName,
                                            std::size_t maxLength);

/// An export of the Export menu (reports/export_registry.h): a tournament that cannot be written yet is refused
/// first (its problem, "Your Error"); then the save-file dialog with the export's filters (the name used as
/// typed, no extension added), then the writer, which reports its own failures. A dialog in front of the export
/// (the walllist's tabs or blanks, the EGD header) has run before. Cancel writes nothing; a command that is no
/// export writes nothing. Answers whether a file was written.
bool runExport(Cmd command, Tournament& t, FileChooser& files, MessageSink& messages);

/// Importing players: the open-file dialog with "Talvoren (*.tur)" and "ASCII-Text" (*.*); the selected filter, not
/// the extension, decides whether the file is read as a tournament or as a text player list.
/// Answers whether a file was chosen.
bool runPlayerImport(Tournament& t, FileChooser& files, MessageSink& messages);

/// The EGD rating list for the import: the open-file dialog ("EGD rating list (*.html *.htm *.txt)", "All files
/// (*)"), then the list read; a list that cannot be read is reported as "Unable to read the EGD rating list:
/// <why>." captioned "File Error". nullopt when cancelled or unreadable.
std::optional<EgdRatingList> chooseEgdRatingList(FileChooser& files, MessageSink& messages);

/// "Publish...": the folder chooser (starting in the tournament's folder), then the web pages written into the
/// chosen folder. A folder holding files of somebody else's is written only after a Yes to the question that
/// names them; a failure is shown with its reason, success with the folder and its index page. Answers whether
/// the pages were written.
bool runPublish(const Tournament& t, FileChooser& files, MessageSink& messages);

}  // namespace talvoren
