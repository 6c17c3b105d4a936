#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dialogs/new_tournament_form.h"
#include "model/tournament.h"
#include "platform/dialogs_platform.h"
#include "platform/messages.h"
#include "platform/shell_platform.h"
#include "shell/main_frame.h"
#include "support/consistency.h"
#include "support/scripted_messages.h"

namespace talvoren::test {

/// Records what the shell asked of the window, one text per call ("title:…", "states", "repaint", "show:1", …).
class RecordingWindow : public ShellWindow {
 public:
  std::vector<std::string> log;
  ClientRect client{0, 0, 1000, 600};
  std::string lastTitle;
  std::vector<std::pair<ViewKind, ClientRect>> placed;

  void setTitle(const std::string& t) override {
    lastTitle = t;
    log.push_back("title:" + t);
  }
  void commandStatesChanged() override { log.push_back("states"); }
  void repaintViews() override { log.push_back("repaint"); }
  void showView(ViewKind k) override { log.push_back("show:" + std::to_string(static_cast<int>(k))); }
  void closeView(ViewKind k) override { log.push_back("close:" + std::to_string(static_cast<int>(k))); }
  void placeView(ViewKind k, const ClientRect& r) override { placed.push_back({k, r}); }
  ClientRect clientRect() const override { return client; }
  void scrollView(ViewKind k, NavKey key) override {
    log.push_back("scroll:" + std::to_string(static_cast<int>(k)) + ":" + std::to_string(static_cast<int>(key)));
  }
  void requestClose() override { log.push_back("requestClose"); }
};

/// Dialogs of the command table: every command is available unless listed in `missing`; the New Tournament
/// dialog answers from `newAnswers` (empty: Cancel) after applying `fillNew`.
class FakeDialogs : public DialogHost {
 public:
  std::set<int> missing;
  std::vector<bool> newAnswers;
  std::function<void(NewTournamentForm&)> fillNew;
  std::vector<int> ran;
  std::function<void(int, MainFrame&)> onRun;

  bool available(Cmd c) const override { return !missing.count(number(c)); }
  bool runNewTournament(NewTournamentForm& f) override {
    ran.push_back(101);
    if (newAnswers.empty()) return false;
    const bool ok = newAnswers.front();
    newAnswers.erase(newAnswers.begin());
    if (ok && fillNew) fillNew(f);
    return ok;
  }
  bool runCommandDialog(Cmd c, MainFrame& frame) override {
    ran.push_back(number(c));
    if (onRun) onRun(number(c), frame);
    return true;
  }
  /// The player dialog of the walllist view; unset: there is none.
  std::function<void(int, MainFrame&)> onOpenPlayer;
  bool openPlayer(int index, MainFrame& frame) override {
    if (!onOpenPlayer) return false;
    onOpenPlayer(index, frame);
    return true;
  }
};

/// Files kept in memory: `titles` are readable tournament files, `refused` are files that are not tournaments.
class FakeStore : public TournamentStore {
 public:
  std::map<std::string, std::string> titles;
  std::set<std::string> refused;     // there, but no tournament
  std::set<std::string> unreachable;  // there, but cannot be opened (read-only, no permission)
  std::set<std::string> failWrites;
  std::vector<std::string> written;
  FontPair fontsInFile;

  bool canOpen(const std::string& p) override { return titles.count(p) || refused.count(p); }
  bool isGone(const std::string& p) override { return !canOpen(p) && !unreachable.count(p); }
  std::unique_ptr<Tournament> load(const std::string& p, FontPair& fonts, MessageSink& m) override {
    if (refused.count(p)) {
      m.show("Not a saved tournament or saved by an very old version (before 1.2)", "File Error", Buttons::Ok);
      return nullptr;
    }
    auto t = std::make_unique<Tournament>();
    t->startNew(0, titles[p], "", 5);
    t->filePath = p;
    t->saved = 1;
    fonts = fontsInFile;
    return t;
  }
  int write(Tournament& t, const FontPair&, MessageSink& m) override {
    written.push_back(t.filePath);
    if (failWrites.count(t.filePath)) {
      m.show("Unable to save in the associated file", "File Error", Buttons::Ok);
      return 2;
    }
    titles[t.filePath] = t.title;
    t.saved = 1;
    return 1;
  }
};

class NoFonts : public FontChooser {
 public:
  std::optional<LOGFONT> answer;
  bool chooseFont(LOGFONT& f, bool) override {
    if (!answer) return false;
    f = *answer;
    return true;
  }
};

class RecordingHelp : public HelpViewer {
 public:
  int opened = 0, closed = 0;
  void openIndex() override { ++opened; }
  void close() override { ++closed; }
};

/// A main frame with every outside part faked; `Store` is the file store (the real one for tests on real files).
template <typename Store = FakeStore>
struct BasicShellRig {
  ScriptedMessages messages;
  ScriptedFileChooser files;
  NoFonts fonts;
  RecordingHelp help;
  ScriptedTextInput text;
  FakeDialogs dialogs;
  Store store;
  RecordingWindow window;
  MainFrame frame{ShellServices{messages, files, fonts, help, text, dialogs, store, window}};
  /// At every change signal (after each command's after-effects and each edit made in a view) and after every
  /// command the tournament is what a computation from scratch gives.
  int consistencyCheck = frame.changed().connect([this] {
    if (const Tournament* t = frame.tournament()) expectConsistent(*t, "at the change signal");
  });
  int commandCheck = frame.commandEnded().connect([this] {
    if (const Tournament* t = frame.tournament()) expectConsistent(*t, "after a command");
  });

  /// Opens "a.tur" (title "A") through the load flow, with a printer, and clears the records.
  void openA() {
    store.titles["a.tur"] = "A";
    frame.printer() = PrinterSelection{"PDF", "", ""};
    frame.loadTournamentFile("a.tur");
    messages.clear();
    window.log.clear();
  }
};

/// The rig with the faked file store.
using ShellRig = BasicShellRig<>;

}  // namespace talvoren::test
