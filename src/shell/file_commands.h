#pragma once

#include "model/tournament.h"
#include "platform/messages.h"
#include "platform/shell_platform.h"

namespace talvoren {

/// The text exports of commands 105 … 108: the save-file dialog ("ASCII (*.txt)", no extension added), then
/// the export of the reports module, whose failures it reports itself. 106 expects the "Export walllist"
/// dialog to have run already (it sets exportWithTabs). Cancel writes nothing. Answers whether a file was written.
bool runTextExport(int command, Tournament& t, FileChooser& files, MessageSink& messages);

/// Command 109: the open-file dialog with "Talvoren (*.tur)" and "ASCII-Text" (*.*); the selected filter, not
/// the extension, decides whether the file is read as a tournament or as a text player list.
/// Answers whether a file was chosen.
bool runPlayerImport(Tournament& t, FileChooser& files, MessageSink& messages);

}  // namespace talvoren
