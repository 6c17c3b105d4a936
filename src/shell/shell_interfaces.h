#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/tournament.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "shell/command_table.h"

namespace talvoren {

class MainFrame;
class NewTournamentForm;

/// The three document views; the numbers are those of `ActiveView` (0 = none).
enum class ViewKind { Walllist = 1, Pairing = 2, Status = 3 };

/// The navigation keys in command order (Cmd::LineDown … Cmd::UnitLeft).
enum class NavKey { LineDown, LineUp, PageDown, PageUp, Home, End, Right, Left };

/// A rectangle in the main window's client area (pixels).
struct ClientRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ClientRect&) const = default;
};

/// What the shell asks of the main window on the screen. The Qt front-end implements it on a QMainWindow with
/// a multiple-document area; tests record the calls.
class ShellWindow {
 public:
  virtual ~ShellWindow() = default;
  /// Sets the main window's title bar text.
  virtual void setTitle(const std::string& title) = 0;
  /// The enabled/grayed/checked state of the commands changed: show it in the menu.
  virtual void commandStatesChanged() = 0;
  /// Marks every shown view for repainting (the walllist view forgets its measured character sizes).
  virtual void repaintViews() = 0;
  /// Creates the view filling the client area, or moves and resizes a shown one to fill it; raises it and lets
  /// it recompute its scroll range.
  virtual void showView(ViewKind kind) = 0;
  /// Destroys a shown view; the frame has already forgotten it.
  virtual void closeView(ViewKind kind) = 0;
  /// Places a shown view (Cascade), raises it and lets it recompute its scroll range.
  virtual void placeView(ViewKind kind, const ClientRect& r) = 0;
  /// The client area in which the views are placed.
  virtual ClientRect clientRect() const = 0;
  /// Scrolls the view by one navigation key.
  virtual void scrollView(ViewKind kind, NavKey key) = 0;
  /// Closes the main window (which asks ConfirmClose first); this ends the program.
  virtual void requestClose() = 0;
  /// A recovery copy fell due: the window calls MainFrame::writeRecovery a moment later, so that a burst of
  /// changes writes one copy. Without a timer (tests) nothing happens until writeRecovery is called.
  virtual void recoveryDue() {}
  /// The list of recently opened tournaments changed: show it at the end of the Tournament menu.
  virtual void recentFilesChanged() {}
  /// A tournament was opened or a new one made (after its command states are set).
  virtual void documentOpened() {}
};

/// The modal dialogs of the command table, provided by the front-end. A dialog that is not available leaves
/// its command grayed.
class DialogHost {
 public:
  virtual ~DialogHost() = default;
  /// Whether the dialog (or export/print flow) of command `c` exists.
  virtual bool available(Cmd c) const = 0;
  /// "New Tournament"; true when it ended with OK.
  virtual bool runNewTournament(NewTournamentForm& form) = 0;
  /// Runs the dialog of command `c` on the open tournament of `frame`. The after-effects of a dialog command
  /// follow however the dialog ended; the answer counts only for commands whose after-effects follow a Yes alone.
  virtual bool runCommandDialog(Cmd c, MainFrame& frame) = 0;
  /// A right click on a walllist row: the player dialog for player `index`; false when there is no such dialog.
  virtual bool openPlayer(int index, MainFrame& frame) {
    (void)index;
    (void)frame;
    return false;
  }
  /// A right click left of a result in the pairing view: the dialog of pairing `k`; false when there is none.
  virtual bool openPairing(int k, MainFrame& frame) {
    (void)k;
    (void)frame;
    return false;
  }
};

/// Reading and writing tournament files (the file module in the program, a fake in tests).
class TournamentStore {
 public:
  virtual ~TournamentStore() = default;
  /// Whether `path` can be opened for reading and writing (a read-only or missing file cannot).
  virtual bool canOpen(const std::string& path) = 0;
  /// Whether nothing that could be a tournament is at `path` any more: no such file, or something that is no
  /// file (a folder). A file that is only locked, read-only or behind a folder the user may not enter is there.
  virtual bool isGone(const std::string& path) = 0;
  /// Reads a tournament; nullptr after the reader's own message when the file is not a tournament. On success the
  /// document is recomputed, its filePath set and `saved` 1; the fonts are replaced for files that carry them.
  virtual std::unique_ptr<Tournament> load(const std::string& path, FontPair& fonts, MessageSink& messages) = 0;
  /// Writes the tournament to its filePath without ever damaging the old file: 1 written, 2 failed (after
  /// "Unable to save in the associated file").
  virtual int write(Tournament& t, const FontPair& fonts, MessageSink& messages) = 0;
  /// The absolute, canonical name of `path` (links and "." / ".." resolved), as the recent-file list keeps it:
  /// the same file whatever folder the program runs in. Fakes without a file system answer `path` itself.
  virtual std::string fullPath(const std::string& path) { return path; }

  // Guarding the open file (the real store holds a lock while a document is open; fakes need none of it).
  /// Whether the file at `path` is no longer the one this store last read or wrote there: another program
  /// changed or replaced it. A path the store did not read or write answers false.
  virtual bool changedOnDisk(const std::string& path) {
    (void)path;
    return false;
  }
  /// The document is closed or replaced by one without a file: the hold on its file is given up.
  virtual void release() {}

  // The recovery copy of a document with a file, written after changes so that a crash loses nothing.
  /// A recovery copy found beside a file: its bytes and when it was written (local time, "dd.mm.yyyy hh:mm:ss").
  struct Recovery {
    std::string bytes;
    std::string writtenAt;
    std::string problem;  // why it cannot be read (a pipe, a device, too large); empty when `bytes` hold it
  };
  /// Replaces the recovery copy of the file `path` with `bytes`, safely; false when it cannot be written.
  virtual bool writeRecovery(const std::string& path, std::string_view bytes) {
    (void)path;
    (void)bytes;
    return false;
  }
  /// The recovery copy of `path` when there is one written after the file itself.
  virtual std::optional<Recovery> newerRecovery(const std::string& path) {
    (void)path;
    return std::nullopt;
  }
  /// Removes the recovery copy of `path`, if any.
  virtual void removeRecovery(const std::string& path) { (void)path; }
};

}  // namespace talvoren
