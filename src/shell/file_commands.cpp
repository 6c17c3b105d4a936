#include "shell/file_commands.h"

#include "reports/exports.h"
#include "reports/import.h"

namespace talvoren {

bool runTextExport(int command, Tournament& t, FileChooser& files, MessageSink& messages) {
  static const std::vector<FileFilter> filters{{"ASCII (*.txt)", "*.txt"}};
  auto path = files.saveFile(filters, "", 254);
  if (!path) return false;
  switch (command) {
    case 105:
      return exportPairingResults(t, *path, messages);
    case 106:
      return exportWalllist(t, *path, messages);
    case 107:
      return exportRatingList(t, *path, messages);
    case 108:
      return exportStatistics(t, *path, messages);
    default:
      return false;
  }
}

bool runPlayerImport(Tournament& t, FileChooser& files, MessageSink& messages) {
  static const std::vector<FileFilter> filters{{"Talvoren (*.tur)", "*.tur"}, {"ASCII-Text", "*.*"}};
  auto chosen = files.openFileWithFilter(filters, "", 254);
  if (!chosen) return false;
  if (chosen->filter == 0)
    importPlayersFromTournament(t, chosen->path, messages);
  else
    importPlayersFromText(t, chosen->path, messages);
  return true;
}

}  // namespace talvoren
