#include "shell/file_commands.h"

#include "model/text.h"
#include "platform/native_path.h"
#include "reports/export_registry.h"
#include "reports/import.h"
#include "reports/publish.h"

namespace talvoren {

std::optional<std::string> chooseOutputFile(const std::string& tournamentFile, FileChooser& files, MessageSink& messages,
                                            const std::vector<FileFilter>& filters, std::string_view initialName,
                                            std::size_t maxLength) {
  auto path = files.saveFile(filters, initialName, maxLength);
  if (path && sameFile(*path, tournamentFile)) {
    messages.show(*path + " is the file of this tournament. Choose another name for the output.", "File Error",
                  Buttons::Ok);
    return std::nullopt;
  }
  return path;
}

bool runExport(Cmd command, Tournament& t, FileChooser& files, MessageSink& messages) {
  const ExportKind* kind = findExport(number(command));
  if (!kind) return false;
  // What keeps the tournament from the file is said before a file name is asked for.
  if (std::string problem = exportProblem(*kind, t); !problem.empty()) {
    messages.show(problem, "Your Error", Buttons::Ok);
    return false;
  }
  auto path = chooseOutputFile(t.filePath, files, messages, kind->filters, "", 254);
  if (!path) return false;
  return kind->write(t, *path, messages, nullptr);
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

bool runPublish(const Tournament& t, FileChooser& files, MessageSink& messages) {
  std::string start;
  if (auto slash = t.filePath.find_last_of('/'); slash != std::string::npos) start = t.filePath.substr(0, slash);
  auto folder = files.chooseFolder(start);
  if (!folder) return false;
  PublishOutcome outcome = publishTournament(t, *folder, false);
  if (!outcome.ok && outcome.foreignFiles) {
    const std::vector<std::string>& names = outcome.foreign;
    std::string list;
    for (std::size_t k = 0; k < names.size() && k < 5; ++k) list += "\n  " + names[k];
    if (names.size() > 5) list += "\n  and " + std::to_string(names.size() - 5) + " more";
    const std::string question = "The folder " + *folder + " holds files that Talvoren did not write:" + list +
                                 "\n\nPublish there anyway and replace files of the same name?";
    if (messages.ask(Question::ReplacePublishedFiles, question, "Publish", Buttons::YesNo) != Answer::Yes) return false;
    outcome = publishTournament(t, *folder, true);
  } else if (!outcome.ok && outcome.otherTournament) {
    const std::string question = "The folder " + *folder + " holds the pages of another tournament, \"" +
                                 utf8ToCp1252(outcome.otherTitle).value_or(outcome.otherTitle) +
                                 "\".\n\nReplace them with the pages of this tournament?";
    if (messages.ask(Question::ReplaceOtherTournament, question, "Publish", Buttons::YesNo) != Answer::Yes)
      return false;
    outcome = publishTournament(t, *folder, true);
  }
  if (!outcome.ok) {
    messages.show("The pages could not be published into " + *folder + ": " + outcome.problem, "Error", Buttons::Ok);
    return false;
  }
  messages.show(std::to_string(outcome.written.size()) + " files were published into " + *folder +
                    ".\nOpen index.html there in a browser, or copy the folder to a web server.",
                "Publish", Buttons::Ok);
  return true;
}

}  // namespace talvoren
