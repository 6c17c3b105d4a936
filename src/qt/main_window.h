#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>

#include "shell/main_frame.h"
#include "views.h"

class QAction;
class QLabel;
class QMdiArea;
class QPushButton;
class QToolBar;
class QMdiSubWindow;
class QMenu;

namespace talvoren {

/// Parts of the main window that tests replace (nullptr: the Qt implementation).
struct MainWindowParts {
  MessageSink* messages = nullptr;
  FileChooser* files = nullptr;
  FontChooser* fonts = nullptr;
  HelpViewer* help = nullptr;
  TextInput* textInput = nullptr;
  TournamentStore* store = nullptr;
  DialogHost* dialogs = nullptr;
};

/// The main window: the menu and shortcuts built from the command table, one QAction per command number, and the
/// three views as children of a multiple-document area. All rules live in the MainFrame it owns.
class MainWindow : public QMainWindow, public ShellWindow {
  Q_OBJECT
 public:
  explicit MainWindow(MainWindowParts parts = {}, QWidget* parent = nullptr);
  ~MainWindow() override;

  MainFrame& frame() { return *m_frame; }
  /// The QAction of a command number (menu item or keyboard-only), nullptr when there is none.
  QAction* action(int number) const;
  QAction* action(Cmd c) const { return action(number(c)); }
  QMdiArea* mdiArea() const { return m_mdi; }
  /// The view widget, nullptr while the view is not shown.
  DocumentView* view(ViewKind kind) const;
  QMdiSubWindow* subWindow(ViewKind kind) const;
  /// The default printer as the start-up reads it ("device,driver,port"); the PDF file printer when there is none.
  static std::string defaultPrinterText();
  /// The program icon (a Go board with two stones) in every size it is drawn in.
  static QIcon programIcon();
  /// `path` shortened in the middle to at most `maxChars` characters ("/home/ann/…/club/cup.tur").
  static QString elidedPath(const QString& path, int maxChars);
  /// How many characters of the file's path the window title shows.
  static constexpr int TitlePathChars = 60;

  // ShellWindow
  void setTitle(const std::string& title) override;
  void commandStatesChanged() override;
  void repaintViews() override;
  void showView(ViewKind kind) override;
  void closeView(ViewKind kind) override;
  void placeView(ViewKind kind, const ClientRect& r) override;
  ClientRect clientRect() const override;
  void scrollView(ViewKind kind, NavKey key) override;
  void requestClose() override;
  void recoveryDue() override;
  /// How long after the last change the recovery copy is written (a burst of clicks writes one copy).
  static constexpr int RecoveryDelayMs = 300;
  void recentFilesChanged() override;
  void documentOpened() override;
  /// The recent-file entries at the end of the Tournament menu, newest first.
  QList<QAction*> recentFileActions() const { return m_recentActions; }

  /// Keeps the window's size and place and the option below in the settings file `file` (INI format): both
  /// are read now and written when they change and when the window closes. Without it nothing is kept.
  void keepSettingsIn(const QString& file);
  /// "Show the views when a tournament opens" (Windows menu; off unless chosen).
  QAction* showViewsOnOpenAction() const { return m_showViewsOnOpen; }
  /// The toolbar of the commands used every round.
  QToolBar* roundToolBar() const { return m_toolBar; }
  /// The commands of the toolbar, in its order.
  static const std::vector<Cmd>& toolBarCommands();
  /// The status bar's parts: the file, the round, the results entered, saved or not.
  QLabel* statusFile() const { return m_statusFile; }
  QLabel* statusRound() const { return m_statusRound; }
  QLabel* statusResults() const { return m_statusResults; }
  QLabel* statusSaved() const { return m_statusSaved; }
  /// The hint the empty client area shows while no view is shown, and its three buttons (walllist, pairing,
  /// status).
  QWidget* startHint() const { return m_hint; }
  QPushButton* hintButton(ViewKind kind) const;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  std::unique_ptr<MessageSink> m_ownMessages;
  std::unique_ptr<FileChooser> m_ownFiles;
  std::unique_ptr<FontChooser> m_ownFonts;
  std::unique_ptr<HelpViewer> m_ownHelp;
  std::unique_ptr<TextInput> m_ownText;
  std::unique_ptr<TournamentStore> m_ownStore;
  std::unique_ptr<DialogHost> m_ownDialogs;
  std::unique_ptr<MainFrame> m_frame;
  QMdiArea* m_mdi = nullptr;
  std::map<int, QAction*> m_actions;
  std::map<ViewKind, QPointer<QMdiSubWindow>> m_subs;
  QTimer m_recoveryTimer;

  void buildMenu(QMenu* menu, const std::vector<MenuItem>& items);
  QMenu* m_tournamentMenu = nullptr;
  QList<QAction*> m_recentActions;
  QAction* makeAction(int number);
  DocumentView* createView(ViewKind kind);

  QToolBar* m_toolBar = nullptr;
  QLabel* m_statusFile = nullptr;
  QLabel* m_statusRound = nullptr;
  QLabel* m_statusResults = nullptr;
  QLabel* m_statusSaved = nullptr;
  QWidget* m_hint = nullptr;
  QLabel* m_hintText = nullptr;
  std::map<ViewKind, QPushButton*> m_hintButtons;
  QAction* m_showViewsOnOpen = nullptr;
  QString m_settingsFile;
  void buildDesk();
  void updateStatusBar();
  void updateHint();
  void placeHint();
  void showViewsCascaded();
  void saveSettings() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace talvoren
