#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts.h"

namespace talvoren {

/// One entry of a file chooser's filter list: "Talvoren (*.tur)" matching "*.tur".
struct FileFilter {
  std::string name;
  std::string pattern;
};

/// The platform's open-file and save-file dialogs. Paths are Windows-1252 bytes like every text of the core.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  /// Asks for an existing file (path and file must exist); nullopt when cancelled.
  virtual std::optional<std::string> openFile(const std::vector<FileFilter>& filters, std::string_view initialName,
                                              std::size_t maxLength) = 0;
  /// Asks for a file to write, confirming before an existing file is overwritten; the name is used as typed,
  /// no extension is added. nullopt when cancelled.
  virtual std::optional<std::string> saveFile(const std::vector<FileFilter>& filters, std::string_view initialName,
                                              std::size_t maxLength) = 0;

  /// A chosen file and the index of the filter that was selected when the chooser closed.
  struct Chosen {
    std::string path;
    int filter = 0;
  };
  /// Asks for an existing file and tells which filter was selected (the import decides the format by it).
  /// By default the first filter counts as selected.
  virtual std::optional<Chosen> openFileWithFilter(const std::vector<FileFilter>& filters, std::string_view initialName,
                                                   std::size_t maxLength) {
    auto path = openFile(filters, initialName, maxLength);
    if (!path) return std::nullopt;
    return Chosen{*path, 0};
  }
  /// Asks for a folder (an existing one, or a new one the chooser lets the user make); nullopt when
  /// cancelled. A chooser without folders answers nullopt.
  virtual std::optional<std::string> chooseFolder(std::string_view initialFolder) {
    (void)initialFolder;
    return std::nullopt;
  }
};

/// The platform's font chooser, initialised from and returning a LOGFONT.
class FontChooser {
 public:
  virtual ~FontChooser() = default;
  /// Lets the user pick a font starting from `font`; true and `font` replaced on OK, false and `font` untouched
  /// on Cancel. `forPrinter` only tells which list the chooser was opened for.
  virtual bool chooseFont(LOGFONT& font, bool forPrinter) = 0;
};

/// The help viewer: opens the program's user guide at its index and closes it when the program ends.
class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  /// Opens the user guide at its index (or brings it to the front).
  virtual void openIndex() = 0;
  /// Closes the guide when it is open.
  virtual void close() = 0;
};

/// File choosers answered from a queue, for tests and scripted runs: each call takes the next answer
/// (nullopt = cancel; an empty queue cancels) and records what it was asked.
class ScriptedFileChooser : public FileChooser {
 public:
  std::vector<std::optional<std::string>> answers;  // taken from the front
  std::vector<std::string> asked;                   // "open" or "save", one per call
  int filterAnswer = 0;                             // the filter openFileWithFilter reports
  std::vector<FileFilter> lastFilters;              // the filters of the last call

  std::optional<std::string> openFile(const std::vector<FileFilter>& f, std::string_view, std::size_t) override {
    asked.push_back("open");
    lastFilters = f;
    return take();
  }
  std::optional<std::string> saveFile(const std::vector<FileFilter>& f, std::string_view, std::size_t) override {
    asked.push_back("save");
    lastFilters = f;
    return take();
  }
  std::optional<Chosen> openFileWithFilter(const std::vector<FileFilter>& f, std::string_view name,
                                           std::size_t max) override {
    auto path = openFile(f, name, max);
    if (!path) return std::nullopt;
    return Chosen{*path, filterAnswer};
  }
  std::optional<std::string> chooseFolder(std::string_view) override {
    asked.push_back("folder");
    return take();
  }

 private:
  std::optional<std::string> take() {
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.erase(answers.begin());
    return a;
  }
};

}  // namespace talvoren
