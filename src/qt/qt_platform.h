#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "platform/dialogs_platform.h"
#include "platform/messages.h"
#include "platform/shell_platform.h"

class QWidget;
class QTextBrowser;

namespace talvoren {

/// Message boxes as QMessageBox: modal, no icon, the system's text and caption, wide enough for the whole caption
/// and centred on the parent window. Enter presses Yes or OK, except in the named questions that can lose data
/// (fewer rounds, dropping pairings, deleting players, countries or clubs, replacing files): there it presses
/// No or Cancel.
class QtMessages : public MessageSink {
 public:
  explicit QtMessages(QWidget* parent) : m_parent(parent) {}
  Answer show(std::string_view text, std::string_view caption, Buttons buttons) override;
  Answer ask(Question q, std::string_view text, std::string_view caption, Buttons buttons) override;
  int choose(std::string_view text, std::string_view caption, const std::vector<std::string>& labels) override;

 private:
  QWidget* m_parent;
};

/// The file dialog's filter text of `filters` ("name (patterns)" joined by ";;"); the pattern "*.*" also
/// matches names without an extension, as it does on the system the filters were written for.
QString filterText(const std::vector<FileFilter>& filters);

/// QFileDialog for opening and saving; paths are handed to the core in the file system's own encoding.
class QtFileChooser : public FileChooser {
 public:
  explicit QtFileChooser(QWidget* parent) : m_parent(parent) {}
  std::optional<std::string> openFile(const std::vector<FileFilter>& filters, std::string_view initialName,
                                      std::size_t maxLength) override;
  std::optional<std::string> saveFile(const std::vector<FileFilter>& filters, std::string_view initialName,
                                      std::size_t maxLength) override;
  std::optional<Chosen> openFileWithFilter(const std::vector<FileFilter>& filters, std::string_view initialName,
                                           std::size_t maxLength) override;
  std::optional<std::string> chooseFolder(std::string_view initialFolder) override;

  /// The folder the choosers start in when the name they are given has none: the open tournament's folder.
  std::function<std::string()> startFolder;

 private:
  QWidget* m_parent;
  /// The starting point of a chooser: `initialName` inside startFolder() unless it names a folder itself.
  QString startPath(std::string_view initialName) const;
};

/// QFontDialog on a LOGFONT.
class QtFontChooser : public FontChooser {
 public:
  explicit QtFontChooser(QWidget* parent) : m_parent(parent) {}
  bool chooseFont(LOGFONT& font, bool forPrinter) override;

 private:
  QWidget* m_parent;
};

/// The one-line text-input dialog: prompt, field with its length limit, OK (default) and Cancel. A character
/// that Windows-1252 cannot hold is refused with a message and the dialog stays open.
class QtTextInput : public TextInput {
 public:
  explicit QtTextInput(QWidget* parent) : m_parent(parent) {}
  std::optional<std::string> editText(std::string_view prompt, std::string_view initial, std::size_t maxChars) override;

 private:
  QWidget* m_parent;
};

/// The user guide (docs/guide.html) in a window of its own.
class QtHelpViewer : public HelpViewer {
 public:
  explicit QtHelpViewer(QWidget* parent) : m_parent(parent) {}
  ~QtHelpViewer() override;
  void openIndex() override;
  void close() override;
  /// Where the guide was found; empty when it is missing.
  static QString guidePath();
  QWidget* window() const;

 private:
  QWidget* m_parent;
  QPointer<QTextBrowser> m_browser;
};

}  // namespace talvoren
