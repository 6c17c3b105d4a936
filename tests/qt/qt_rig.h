#pragma once
// A main window whose message boxes, file choosers, font chooser, help viewer and text input are scripted,
// with the real tournament files and the real dialogs.

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "example_tournament.h"
#include "files/tournament_file.h"
#include "platform/dialogs_platform.h"
#include "platform/messages.h"
#include "platform/shell_platform.h"
#include "qt/main_window.h"
#include "shell/shell_fakes.h"
#include "support/consistency.h"
#include "support/scripted_messages.h"
#include "support/test_paths.h"

namespace talvoren::test {

struct QtRig {
  ScriptedMessages messages;
  ScriptedFileChooser files;
  NoFonts fonts;
  RecordingHelp help;
  ScriptedTextInput text;
  std::unique_ptr<MainWindow> window;

  explicit QtRig(DialogHost* dialogs = nullptr) {
    MainWindowParts parts;
    parts.messages = &messages;
    parts.files = &files;
    parts.fonts = &fonts;
    parts.help = &help;
    parts.textInput = &text;
    parts.dialogs = dialogs;
    window = std::make_unique<MainWindow>(parts);
    window->resize(1100, 720);
    // At every change signal (after each command's after-effects and each edit made in a view) and after every
    // command the tournament is what a computation from scratch gives.
    const auto check = [this] {
      if (const Tournament* t = frame().tournament())
        if (const std::string problems = inconsistency(*t); !problems.empty())
          QTest::qFail(("not what a computation from scratch gives:\n" + problems).c_str(), __FILE__, __LINE__);
    };
    frame().changed().connect(check);
    frame().commandEnded().connect(check);
  }

  MainFrame& frame() { return window->frame(); }

  /// Writes the example tournament into a scratch folder and opens it through the load flow.
  std::string openExample(const std::string& folder) {
    auto t = exampleTournament();
    const std::string path = scratchDir(folder) + "/example.tur";
    t->filePath = path;
    FontPair fileFonts;
    ScriptedMessages quiet;
    if (writeTournamentFile(*t, fileFonts, quiet) != 1) return {};
    frame().loadTournamentFile(path);
    return path;
  }
};

/// Closes the next modal dialog or message box that opens (so a test can go through a real box); its window
/// title goes into `title` when given.
inline void closeNextModal(QString* title = nullptr) {
  QTimer::singleShot(0, [title] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      if (title) *title = w->windowTitle();
      w->close();
    }
  });
}

}  // namespace talvoren::test
