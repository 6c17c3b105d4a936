#include "shell/file_commands.h"

#include "reports/egd_export.h"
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

bool runEgdExport(Tournament& t, FileChooser& files, MessageSink& messages) {
  static const std::vector<FileFilter> filters{{"EGD results (*.h9)", "*.h9"}, {"ASCII (*.txt)", "*.txt"}};
  // What keeps the tournament from the file is said before a file name is asked for.
  if (std::string problem = egdResultsLines(t).problem; !problem.empty()) {
    messages.show(problem, "Your Error", Buttons::Ok);
    return false;
  }
  auto path = files.saveFile(filters, "", 254);
  if (!path) return false;
  return exportEgdResults(t, *path, messages);
}

std::optional<EgdRatingList> chooseEgdRatingList(FileChooser& files, MessageSink& messages) {
  static const std::vector<FileFilter> filters{{"EGD rating list (*.html *.htm *.txt)", "*.html *.htm *.txt"},
                                               {"All files (*)", "*"}};
  auto path = files.openFile(filters, "", 254);
  if (!path) return std::nullopt;
  std::string problem;
  std::optional<EgdRatingList> list = loadEgdRatingList(*path, problem);
  if (!list) messages.show("Unable to read the EGD rating list: " + problem + ".", "File Error", Buttons::Ok);
  return list;
}

}  // namespace talvoren
