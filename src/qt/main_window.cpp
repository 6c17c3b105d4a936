#include "main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "dialog_habits.h"
#include "qt_dialogs.h"
#include "qt_platform.h"
#include "qt_print_device.h"
#include "qt_text.h"
#include "shell/file_store.h"
#include "shell/status_view_model.h"

namespace talvoren {

namespace {

/// The MDI child of one view; tells the frame when the user closes it with its own button.
class ViewSubWindow : public QMdiSubWindow {
 public:
  ViewSubWindow(MainFrame& frame, ViewKind kind) : m_frame(frame), m_kind(kind) { setAttribute(Qt::WA_DeleteOnClose); }
  bool notify = true;

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (notify && m_frame.viewShown(m_kind)) m_frame.viewClosed(m_kind);
    QMdiSubWindow::closeEvent(e);
  }

 private:
  MainFrame& m_frame;
  ViewKind m_kind;
};

}  // namespace

QIcon MainWindow::programIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/icons/talvoren-%1.png").arg(size), QSize(size, size));
  return icon;
}

MainWindow::MainWindow(MainWindowParts parts, QWidget* parent) : QMainWindow(parent) {
  setObjectName("mainWindow");
  installDialogHabits();
  if (!parts.messages) parts.messages = (m_ownMessages = std::make_unique<QtMessages>(this)).get();
  if (!parts.files) parts.files = (m_ownFiles = std::make_unique<QtFileChooser>(this)).get();
  if (!parts.fonts) parts.fonts = (m_ownFonts = std::make_unique<QtFontChooser>(this)).get();
  if (!parts.help) parts.help = (m_ownHelp = std::make_unique<QtHelpViewer>(this)).get();
  if (!parts.textInput) parts.textInput = (m_ownText = std::make_unique<QtTextInput>(this)).get();
  if (!parts.store) parts.store = (m_ownStore = std::make_unique<FileTournamentStore>()).get();
  if (!parts.dialogs) parts.dialogs = (m_ownDialogs = std::make_unique<QtDialogHost>(this)).get();
  m_frame = std::make_unique<MainFrame>(ShellServices{*parts.messages, *parts.files, *parts.fonts, *parts.help,
                                                      *parts.textInput, *parts.dialogs, *parts.store, *this});
  // Open, Save as, the exports and Publish start in the open tournament's folder.
  if (m_ownFiles)
    static_cast<QtFileChooser*>(m_ownFiles.get())->startFolder = [this]() -> std::string {
      const Tournament* t = m_frame ? m_frame->tournament() : nullptr;
      if (!t) return {};
      const auto slash = t->filePath.find_last_of('/');
      return slash == std::string::npos ? std::string() : t->filePath.substr(0, slash);
    };

  m_recoveryTimer.setSingleShot(true);
  m_recoveryTimer.setInterval(RecoveryDelayMs);
  connect(&m_recoveryTimer, &QTimer::timeout, this, [this] { m_frame->writeRecovery(); });

  m_mdi = new QMdiArea(this);
  m_mdi->setObjectName("clientArea");
  setCentralWidget(m_mdi);

  buildMenu(nullptr, menuLayout());
  // Another running program may have opened or saved tournaments since: the menu lists them too.
  if (m_tournamentMenu)
    connect(m_tournamentMenu, &QMenu::aboutToShow, this, [this] {
      if (m_frame->recentFiles().reload()) recentFilesChanged();
    });
  // Keyboard-only commands: shortcuts of the window itself, without a menu item.
  for (const CommandInfo& c : commandTable())
    if (c.rule == EnableRule::Key) addAction(makeAction(c.number));

  buildDesk();
  setWindowIcon(programIcon());
  setWindowTitle(toQt(m_frame->title()));
  resize(1000, 700);
  commandStatesChanged();
}

const std::vector<Cmd>& MainWindow::toolBarCommands() {
  static const std::vector<Cmd> commands{Cmd::Save,          Cmd::GotoRound,        Cmd::MakePairing,
                                         Cmd::CheckResults,  Cmd::TakeCurrentRound, Cmd::PrintPairing,
                                         Cmd::PrintWalllist, Cmd::Publish};
  return commands;
}

void MainWindow::buildDesk() {
  // The commands of every round as a toolbar: the menu's own actions (their states are the menu's), with the
  // desktop theme's icons, or Qt's standard icons where the theme has none. The menus keep their look.
  struct Button {
    Cmd command;
    const char* text;
    const char* themeIcon;
    QStyle::StandardPixmap fallback;
  };
  const Button buttons[] = {
      {Cmd::Save, "Save", "document-save", QStyle::SP_DialogSaveButton},
      {Cmd::GotoRound, "Goto Round", "go-jump", QStyle::SP_ArrowForward},
      {Cmd::MakePairing, "Make Pairing", "system-run", QStyle::SP_BrowserReload},
      {Cmd::CheckResults, "Check Results", "dialog-information", QStyle::SP_MessageBoxInformation},
      {Cmd::TakeCurrentRound, "Count this round", "view-sort-ascending", QStyle::SP_DialogApplyButton},
      {Cmd::PrintPairing, "Print pairing", "document-print", QStyle::SP_FileDialogListView},
      {Cmd::PrintWalllist, "Print walllist", "document-print-preview", QStyle::SP_FileDialogDetailedView},
      {Cmd::Publish, "Publish", "document-send", QStyle::SP_DriveNetIcon},
  };
  m_toolBar = addToolBar(QStringLiteral("Every round"));
  m_toolBar->setObjectName("roundToolBar");
  m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  m_toolBar->setMovable(false);
  for (const Button& b : buttons) {
    QAction* a = action(b.command);
    if (!a) continue;
    a->setIcon(QIcon::fromTheme(QString::fromLatin1(b.themeIcon), style()->standardIcon(b.fallback)));
    a->setIconVisibleInMenu(false);
    a->setIconText(QString::fromLatin1(b.text));
    m_toolBar->addAction(a);
  }

  // The status bar: which file, which round, how many results, saved or not; it follows the change signal.
  m_statusFile = new QLabel(this);
  m_statusRound = new QLabel(this);
  m_statusResults = new QLabel(this);
  m_statusSaved = new QLabel(this);
  m_statusFile->setObjectName("statusFile");
  m_statusRound->setObjectName("statusRound");
  m_statusResults->setObjectName("statusResults");
  m_statusSaved->setObjectName("statusSaved");
  m_statusFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
  statusBar()->addWidget(m_statusFile, 1);
  for (QLabel* l : {m_statusRound, m_statusResults, m_statusSaved}) {
    l->setContentsMargins(12, 0, 4, 0);
    statusBar()->addPermanentWidget(l);
  }
  m_frame->changed().connect([this] { updateStatusBar(); });

  // The empty client area: a short hint and the three show commands.
  m_hint = new QWidget(m_mdi->viewport());
  m_hint->setObjectName("startHint");
  m_hint->setAutoFillBackground(false);
  auto* box = new QVBoxLayout(m_hint);
  m_hintText = new QLabel(m_hint);
  m_hintText->setAlignment(Qt::AlignCenter);
  m_hintText->setWordWrap(true);
  m_hintText->setForegroundRole(QPalette::BrightText);
  box->addWidget(m_hintText);
  auto* row = new QHBoxLayout;
  const std::pair<ViewKind, const char*> views[] = {{ViewKind::Walllist, "Walllist   F5"},
                                                    {ViewKind::Pairing, "Pairing/Results   F6"},
                                                    {ViewKind::Status, "Tournament-Status   F7"}};
  for (const auto& [kind, label] : views) {
    auto* b = new QPushButton(QString::fromLatin1(label), m_hint);
    b->setObjectName(kind == ViewKind::Walllist  ? "hintWalllist"
                     : kind == ViewKind::Pairing ? "hintPairing"
                                                 : "hintStatus");
    const Cmd show = kind == ViewKind::Walllist  ? Cmd::ShowWalllist
                     : kind == ViewKind::Pairing ? Cmd::ShowPairing
                                                 : Cmd::ShowStatus;
    connect(b, &QPushButton::clicked, this, [this, show] {
      if (QAction* a = action(show)) a->trigger();
    });
    m_hintButtons[kind] = b;
    row->addWidget(b);
  }
  box->addLayout(row);
  m_mdi->viewport()->installEventFilter(this);

  // A program option, not a tournament setting: kept with the window's settings.
  for (QAction* top : menuBar()->actions())
    if (top->menu() && top->text() == QStringLiteral("&Windows")) {
      top->menu()->addSeparator();
      m_showViewsOnOpen = top->menu()->addAction(QStringLiteral("Show the &views when a tournament opens"));
      break;
    }
  if (!m_showViewsOnOpen)
    m_showViewsOnOpen = new QAction(QStringLiteral("Show the &views when a tournament opens"), this);
  m_showViewsOnOpen->setObjectName("showViewsOnOpen");
  m_showViewsOnOpen->setCheckable(true);
  m_showViewsOnOpen->setChecked(false);
  connect(m_showViewsOnOpen, &QAction::toggled, this, [this] { saveSettings(); });
  updateStatusBar();
  updateHint();
}

QPushButton* MainWindow::hintButton(ViewKind kind) const {
  auto it = m_hintButtons.find(kind);
  return it == m_hintButtons.end() ? nullptr : it->second;
}

void MainWindow::updateStatusBar() {
  if (!m_statusFile) return;
  const Tournament* t = m_frame->tournament();
  if (!t) {
    m_statusFile->setText(QStringLiteral("No tournament open"));
    m_statusFile->setToolTip({});
    for (QLabel* l : {m_statusRound, m_statusResults, m_statusSaved}) l->clear();
    return;
  }
  const QString path = t->filePath.empty() ? QString() : pathFromNative(m_frame->fullPath(t->filePath));
  m_statusFile->setText(path.isEmpty() ? QStringLiteral("Not saved in a file yet") : elidedPath(path, 80));
  m_statusFile->setToolTip(path);
  m_statusRound->setText(toQt(roundOfRounds(*t)));
  m_statusResults->setText(toQt(resultsEnteredText(*t)));
  m_statusSaved->setText(t->saved ? QStringLiteral("Saved") : QStringLiteral("Modified"));
}

void MainWindow::updateHint() {
  if (!m_hint) return;
  bool anyShown = false;
  for (ViewKind k : {ViewKind::Walllist, ViewKind::Pairing, ViewKind::Status})
    anyShown = anyShown || m_frame->viewShown(k);
  for (auto& [kind, b] : m_hintButtons) {
    const Cmd show = kind == ViewKind::Walllist  ? Cmd::ShowWalllist
                     : kind == ViewKind::Pairing ? Cmd::ShowPairing
                                                 : Cmd::ShowStatus;
    b->setEnabled(action(show) && action(show)->isEnabled());
  }
  m_hintText->setText(m_frame->tournament()
                          ? QStringLiteral("No view is shown. Show one:")
                          : QStringLiteral("No tournament is open: Tournament > New... or Open... (or a recent file "
                                           "at the end of the Tournament menu); then show its views:"));
  m_hint->setVisible(!anyShown);
  placeHint();
}

void MainWindow::placeHint() {
  if (!m_hint) return;
  const QSize area = m_mdi->viewport()->size();
  const QSize want = m_hint->sizeHint().boundedTo(area);
  m_hint->setGeometry((area.width() - want.width()) / 2, (area.height() - want.height()) / 2, want.width(),
                      want.height());
  m_hint->raise();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
  if (watched == m_mdi->viewport() && e->type() == QEvent::Resize) placeHint();
  return QMainWindow::eventFilter(watched, e);
}

void MainWindow::documentOpened() {
  if (!m_showViewsOnOpen || !m_showViewsOnOpen->isChecked()) return;
  // After the command that opened it has ended, as if the director had shown each view and cascaded them.
  QTimer::singleShot(0, this, [this] { showViewsCascaded(); });
}

void MainWindow::showViewsCascaded() {
  if (!m_frame->tournament()) return;
  for (Cmd c : {Cmd::ShowWalllist, Cmd::ShowPairing, Cmd::ShowStatus})
    if (m_frame->enabled(number(c))) m_frame->runCommand(number(c));
  m_frame->runCommand(number(Cmd::Cascade));
  commandStatesChanged();
}

void MainWindow::keepSettingsIn(const QString& file) {
  m_settingsFile = file;
  if (file.isEmpty()) return;
  const QSettings settings(file, QSettings::IniFormat);
  const QByteArray geometry = settings.value(QStringLiteral("mainWindow/geometry")).toByteArray();
  if (!geometry.isEmpty()) restoreGeometry(geometry);
  const QSignalBlocker b(m_showViewsOnOpen);
  m_showViewsOnOpen->setChecked(settings.value(QStringLiteral("options/showViewsOnOpen"), false).toBool());
}

void MainWindow::saveSettings() const {
  if (m_settingsFile.isEmpty()) return;
  QSettings settings(m_settingsFile, QSettings::IniFormat);
  settings.setValue(QStringLiteral("mainWindow/geometry"), saveGeometry());
  settings.setValue(QStringLiteral("options/showViewsOnOpen"), m_showViewsOnOpen->isChecked());
}

MainWindow::~MainWindow() {
  // The views refer to the frame; take them down first.
  for (auto& [kind, sub] : m_subs)
    if (sub) {
      static_cast<ViewSubWindow*>(sub.data())->notify = false;
      delete sub.data();
    }
}

QAction* MainWindow::makeAction(int number) {
  const CommandInfo* c = findCommand(number);
  QString text = toQt(c->label);
  // The menu shows the program's own shortcut text ("^S"); Qt keeps its native text out when a tab is present.
  if (!c->shortcutShown.empty()) text += '\t' + toQt(c->shortcutShown);
  auto* a = new QAction(text, this);
  a->setData(number);
  a->setObjectName(QStringLiteral("cmd%1").arg(number));
  if (!c->shortcut.empty()) {
    a->setShortcut(QKeySequence(QString::fromStdString(c->shortcut)));
    a->setShortcutContext(Qt::WindowShortcut);
  }
  if (c->check != CheckRule::None) a->setCheckable(true);
  connect(a, &QAction::triggered, this, [this, number] {
    m_frame->runCommand(number);
    commandStatesChanged();  // keeps a checkable action's mark in step even when the command did nothing
  });
  m_actions[number] = a;
  return a;
}

void MainWindow::buildMenu(QMenu* menu, const std::vector<MenuItem>& items) {
  for (const MenuItem& m : items) {
    switch (m.kind) {
      case MenuItem::Kind::Separator:
        if (menu) menu->addSeparator();
        break;
      case MenuItem::Kind::Submenu: {
        QMenu* sub = menu ? menu->addMenu(toQt(m.title)) : menuBar()->addMenu(toQt(m.title));
        if (!menu && !m_tournamentMenu) m_tournamentMenu = sub;  // the first menu of the bar
        buildMenu(sub, m.items);
        break;
      }
      case MenuItem::Kind::Command: {
        QAction* a = makeAction(m.command);
        if (menu)
          menu->addAction(a);
        else
          menuBar()->addAction(a);
        break;
      }
    }
  }
}

void MainWindow::recentFilesChanged() {
  if (!m_tournamentMenu) return;
  for (QAction* a : m_recentActions) {
    m_tournamentMenu->removeAction(a);
    a->deleteLater();
  }
  m_recentActions.clear();
  const std::vector<std::string>& paths = m_frame->recentFiles().paths();
  if (paths.empty()) return;
  m_tournamentMenu->setToolTipsVisible(true);  // the whole path of a shortened entry
  m_recentActions << m_tournamentMenu->addSeparator();
  int k = 0;
  for (const std::string& p : paths) {
    const QString path = pathFromNative(p);
    const QString shown = QFontMetrics(m_tournamentMenu->font()).elidedText(path, Qt::ElideMiddle, 420);
    QAction* a = m_tournamentMenu->addAction(QStringLiteral("&%1 %2").arg(++k).arg(shown));
    a->setObjectName(QStringLiteral("recentFile%1").arg(k));
    a->setToolTip(path);
    a->setStatusTip(path);
    connect(a, &QAction::triggered, this, [this, p] { m_frame->openRecentFile(p); });
    m_recentActions << a;
  }
}

QAction* MainWindow::action(int number) const {
  auto it = m_actions.find(number);
  return it == m_actions.end() ? nullptr : it->second;
}

DocumentView* MainWindow::view(ViewKind kind) const {
  QMdiSubWindow* s = subWindow(kind);
  return s ? static_cast<DocumentView*>(s->widget()) : nullptr;
}

QMdiSubWindow* MainWindow::subWindow(ViewKind kind) const {
  auto it = m_subs.find(kind);
  return it == m_subs.end() ? nullptr : it->second.data();
}

std::string MainWindow::defaultPrinterText() {
  // Qt's default printer, or the PDF file printer that every machine has.
  return QtPrintDevice().defaultPrinterText();
}

QString MainWindow::elidedPath(const QString& path, int maxChars) {
  if (path.size() <= maxChars || maxChars < 5) return path;
  // The start (the drive or home folder) and the end (the file's own folder and name) are what tell files apart.
  const int tail = (maxChars - 1) * 2 / 3;
  return path.left(maxChars - 1 - tail) + QChar(0x2026) + path.right(tail);
}

void MainWindow::setTitle(const std::string& title) {
  // The title as the program defines it, then which file it is: the full path, shortened in the middle.
  QString shown = toQt(title);
  if (const Tournament* t = m_frame ? m_frame->tournament() : nullptr; t && !t->filePath.empty())
    shown += QStringLiteral(" \u2014 ") + elidedPath(pathFromNative(m_frame->fullPath(t->filePath)), TitlePathChars);
  setWindowTitle(shown);
  updateStatusBar();
  // The title follows the file name and the saved state, and so does the status view (Save as, a save).
  if (DocumentView* status = view(ViewKind::Status)) status->refresh();
}

void MainWindow::commandStatesChanged() {
  for (auto& [number, a] : m_actions) {
    a->setEnabled(m_frame->enabled(number));
    if (a->isCheckable()) a->setChecked(m_frame->checked(number));
  }
  // The undo and redo items name the change they take back or repeat.
  if (QAction* u = action(Cmd::Undo)) u->setText(toQt(m_frame->undoLabel()) + "\t^Z");
  if (QAction* r = action(Cmd::Redo)) r->setText(toQt(m_frame->redoLabel()) + "\t^Y");
  updateHint();
  updateStatusBar();
}

void MainWindow::recoveryDue() { m_recoveryTimer.start(); }

void MainWindow::repaintViews() {
  for (auto& [kind, sub] : m_subs)
    if (sub) static_cast<DocumentView*>(sub->widget())->refresh();
}

DocumentView* MainWindow::createView(ViewKind kind) {
  DocumentView* v = nullptr;
  switch (kind) {
    case ViewKind::Walllist:
      v = new WalllistViewWidget(*m_frame);
      break;
    case ViewKind::Pairing:
      v = new PairingViewWidget(*m_frame);
      break;
    case ViewKind::Status:
      v = new StatusViewWidget(*m_frame);
      break;
  }
  v->setObjectName(kind == ViewKind::Walllist  ? "walllistView"
                   : kind == ViewKind::Pairing ? "pairingView"
                                               : "statusView");
  connect(v, &DocumentView::raiseRequested, this, [this, kind] {
    if (QMdiSubWindow* s = subWindow(kind)) s->raise();
  });
  return v;
}

void MainWindow::showView(ViewKind kind) {
  QMdiSubWindow* sub = subWindow(kind);
  if (!sub) {
    auto* s = new ViewSubWindow(*m_frame, kind);
    DocumentView* v = createView(kind);
    s->setWidget(v);
    s->setWindowTitle(v->windowTitle());
    s->setWindowIcon(programIcon());
    m_mdi->addSubWindow(s);
    m_subs[kind] = s;
    sub = s;
  }
  const QSize area = m_mdi->viewport()->size();
  sub->showNormal();
  sub->setGeometry(0, 0, area.width(), area.height());
  sub->show();
  sub->raise();
  m_mdi->setActiveSubWindow(sub);
  view(kind)->recomputeScrollRange();
  updateHint();
}

void MainWindow::closeView(ViewKind kind) {
  QMdiSubWindow* sub = subWindow(kind);
  m_subs.erase(kind);
  if (!sub) return;
  static_cast<ViewSubWindow*>(sub)->notify = false;
  sub->close();
  updateHint();
}

void MainWindow::placeView(ViewKind kind, const ClientRect& r) {
  QMdiSubWindow* sub = subWindow(kind);
  if (!sub) return;
  sub->showNormal();
  sub->setGeometry(r.left, r.top, r.width, r.height);
  sub->raise();
  view(kind)->recomputeScrollRange();
}

ClientRect MainWindow::clientRect() const {
  const QSize s = m_mdi->viewport()->size();
  return {0, 0, s.width(), s.height()};
}

void MainWindow::scrollView(ViewKind kind, NavKey key) {
  if (DocumentView* v = view(kind)) v->navigate(key);
}

void MainWindow::requestClose() { close(); }

void MainWindow::closeEvent(QCloseEvent* e) {
  if (!m_frame->confirmClose()) {
    e->ignore();
    return;
  }
  m_recoveryTimer.stop();
  for (ViewKind k : {ViewKind::Walllist, ViewKind::Pairing, ViewKind::Status}) m_frame->closeView(k);
  m_frame->mainWindowClosing();
  saveSettings();
  e->accept();
}

}  // namespace talvoren
