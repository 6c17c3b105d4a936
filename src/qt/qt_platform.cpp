#include "qt_platform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/program_files.h"
#include "qt_fonts.h"
#include "qt_text.h"

namespace talvoren {

namespace {

/// The questions whose Yes or OK throws away what the director entered. Their safe button is the default, so
/// that a hurried Enter keeps the data.
bool losesData(Question q) {
  switch (q) {
    case Question::FewerRounds:
    case Question::DropPairings:
    case Question::DeletePreliminary:
    case Question::DeleteCountryInUse:
    case Question::DeleteClubInUse:
    case Question::ReplacePublishedFiles:
    case Question::ReplaceOtherTournament:
      return true;
    case Question::None:
    case Question::OddUseBye:
    case Question::RepeatPairing:
    case Question::DuplicatePlayer:
    case Question::NoCountryMatch:
    case Question::NoClubMatch:
      return false;
  }
  return false;
}

/// The room a title bar needs besides its caption: the window icon, three buttons and the frame's padding.
constexpr int TitleBarAllowance = 160;

/// A message box centred on its parent window as it is at the moment the box shows, not where the window was
/// when the box was made (at start-up the window manager places the main window only after it is shown).
class CentredMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* e) override {
    QMessageBox::showEvent(e);  // the box takes its final size here
    const QWidget* p = parentWidget() ? parentWidget()->window() : nullptr;
    if (!p || !p->isVisible()) return;
    QRect r = frameGeometry();
    r.moveCenter(p->frameGeometry().center());
    if (const QScreen* s = p->screen()) {
      const QRect area = s->availableGeometry();
      r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width() + 1)));
      r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height() + 1)));
    }
    move(r.topLeft());
  }
};

}  // namespace

int QtMessages::choose(std::string_view text, std::string_view caption, const std::vector<std::string>& labels) {
  CentredMessageBox box(m_parent);
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(toQt(caption));
  box.setText(toQt(text));
  std::vector<QAbstractButton*> buttons;
  for (const std::string& l : labels) buttons.push_back(box.addButton(toQt(l), QMessageBox::AcceptRole));
  // A choice among ways to go on (the file changed on disk: keep mine, reload theirs, save as) is a question
  // whose every answer loses something: Enter must choose none of them.
  box.setDefaultButton(box.addButton(QMessageBox::Cancel));
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  for (std::size_t k = 0; k < buttons.size(); ++k)
    if (box.clickedButton() == buttons[k]) return static_cast<int>(k);
  return -1;
}

Answer QtMessages::show(std::string_view text, std::string_view caption, Buttons buttons) {
  return ask(Question::None, text, caption, buttons);
}

Answer QtMessages::ask(Question q, std::string_view text, std::string_view caption, Buttons buttons) {
  CentredMessageBox box(m_parent);
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(toQt(caption));
  box.setText(toQt(text));
  const bool safeDefault = losesData(q);
  switch (buttons) {
    case Buttons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      box.setDefaultButton(QMessageBox::Ok);
      break;
    case Buttons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setDefaultButton(safeDefault ? QMessageBox::Cancel : QMessageBox::Ok);
      break;
    case Buttons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setDefaultButton(safeDefault ? QMessageBox::No : QMessageBox::Yes);
      break;
    case Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      box.setDefaultButton(safeDefault ? QMessageBox::Cancel : QMessageBox::Yes);
      break;
  }
  // Qt sizes a box by its text and leaves too little room for a caption in a window manager's title bar (its
  // bold font, icon and buttons): an empty row as wide as the caption needs keeps the caption whole.
  QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  titleFont.setBold(true);
  int captionWidth = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + TitleBarAllowance;
  if (const QScreen* s = m_parent ? m_parent->screen() : QGuiApplication::primaryScreen())
    captionWidth = std::min(captionWidth, s->availableGeometry().width() - 40);
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  box.setWindowModality(Qt::ApplicationModal);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Ok:
      return Answer::Ok;
    default:
      // Closing a box with Escape or its close button counts as its negative button.
      return buttons == Buttons::YesNo ? Answer::No : (buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel);
  }
}

QString filterText(const std::vector<FileFilter>& filters) {
  QStringList parts;
  for (const FileFilter& f : filters) {
    QString name = toQt(f.name);
    // "*.*" means every file, also one without an extension (a list named "players"); Qt's "*.*" needs a dot.
    QString pattern = toQt(f.pattern);
    if (pattern == "*.*") pattern = "*.* *";
    // Qt reads the patterns from the parentheses; add them when the name does not carry them.
    if (!name.contains('(')) name += " (" + pattern + ")";
    parts << name;
  }
  return parts.join(";;");
}

namespace {
// A file dialog opened wide enough to read its name, size and date columns.
QString runFileDialog(QWidget* parent, QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode,
                      const QString& start, const QString& filters, QString* selectedFilter) {
  QFileDialog d(parent, QString(), start, filters);
  d.setObjectName("fileChooser");
  d.setAcceptMode(mode);
  d.setFileMode(fileMode);
  if (fileMode == QFileDialog::Directory) d.setOption(QFileDialog::ShowDirsOnly);
  if (selectedFilter && !selectedFilter->isEmpty()) d.selectNameFilter(*selectedFilter);
  d.resize(std::max(d.sizeHint().width(), 880), std::max(d.sizeHint().height(), 540));
  if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
  if (selectedFilter) *selectedFilter = d.selectedNameFilter();
  return d.selectedFiles().front();
}
}  // namespace

QString QtFileChooser::startPath(std::string_view initialName) const {
  const QString name = pathFromNative(std::string(initialName));
  if (name.contains('/') || !startFolder) return name;
  const std::string folder = startFolder();
  if (folder.empty()) return name;
  return QDir(pathFromNative(folder)).filePath(name);
}

std::optional<std::string> QtFileChooser::openFile(const std::vector<FileFilter>& filters, std::string_view initialName,
                                                   std::size_t) {
  const QString path = runFileDialog(m_parent, QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
                                     startPath(initialName), filterText(filters), nullptr);
  if (path.isEmpty()) return std::nullopt;
  return pathToNative(QDir::toNativeSeparators(path));
}

std::optional<std::string> QtFileChooser::saveFile(const std::vector<FileFilter>& filters, std::string_view initialName,
                                                   std::size_t) {
  // No default suffix: the name is used as typed. QFileDialog confirms before overwriting.
  const QString path = runFileDialog(m_parent, QFileDialog::AcceptSave, QFileDialog::AnyFile, startPath(initialName),
                                     filterText(filters), nullptr);
  if (path.isEmpty()) return std::nullopt;
  return pathToNative(QDir::toNativeSeparators(path));
}

std::optional<FileChooser::Chosen> QtFileChooser::openFileWithFilter(const std::vector<FileFilter>& filters,
                                                                     std::string_view initialName, std::size_t) {
  const QString all = filterText(filters);
  QString selected = all.section(";;", 0, 0);
  const QString path = runFileDialog(m_parent, QFileDialog::AcceptOpen, QFileDialog::ExistingFile,
                                     startPath(initialName), all, &selected);
  if (path.isEmpty()) return std::nullopt;
  const int index = std::max(0, static_cast<int>(all.split(";;").indexOf(selected)));
  return Chosen{pathToNative(QDir::toNativeSeparators(path)), index};
}

std::optional<std::string> QtFileChooser::chooseFolder(std::string_view initialFolder) {
  const QString start = initialFolder.empty() ? startPath("") : pathFromNative(std::string(initialFolder));
  const QString path =
      runFileDialog(m_parent, QFileDialog::AcceptOpen, QFileDialog::Directory, start, QString(), nullptr);
  if (path.isEmpty()) return std::nullopt;
  return pathToNative(QDir::toNativeSeparators(path));
}

bool QtFontChooser::chooseFont(LOGFONT& font, bool forPrinter) {
  bool ok = false;
  const QFont chosen =
      QFontDialog::getFont(&ok, fontFromLogfont(font), m_parent,
                           forPrinter ? QStringLiteral("Printer font") : QStringLiteral("Screen font"));
  if (!ok) return false;
  font = logfontFromFont(chosen);
  return true;
}

std::optional<std::string> QtTextInput::editText(std::string_view prompt, std::string_view initial,
                                                 std::size_t maxChars) {
  QDialog dialog(m_parent);
  dialog.setWindowTitle(QStringLiteral("Input"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(toQt(prompt), &dialog);
  auto* field = new QLineEdit(toQt(initial), &dialog);
  field->setObjectName("text");
  field->setMaxLength(static_cast<int>(maxChars));
  field->setMinimumWidth(320);
  label->setBuddy(field);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addWidget(label);
  layout->addWidget(field);
  layout->addWidget(buttons);
  std::optional<std::string> result;
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    result = takeTypedText(&dialog, field->text(), toQt(prompt));
    if (result) dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  // The pre-filled text is selected, so typing replaces it ("8" and typing "10" gives 10, not 810).
  field->selectAll();
  field->setFocus(Qt::OtherFocusReason);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return result;
}

QtHelpViewer::~QtHelpViewer() { close(); }

QString QtHelpViewer::guidePath() {
  const std::optional<std::string> guide = findUserGuide(QCoreApplication::applicationDirPath().toStdString());
  return guide ? QString::fromStdString(*guide) : QString();
}

void QtHelpViewer::openIndex() {
  if (!m_browser) {
    m_browser = new QTextBrowser();
    m_browser->setAttribute(Qt::WA_DeleteOnClose);
    m_browser->setObjectName("helpWindow");
    m_browser->setWindowTitle(QStringLiteral("Talvoren Help"));
    m_browser->setOpenExternalLinks(true);
    m_browser->resize(760, 640);
  }
  const QString path = guidePath();
  if (path.isEmpty())
    m_browser->setHtml(QStringLiteral("<p>The user guide (guide.html) was not found next to the program.</p>"));
  else
    m_browser->setSource(QUrl::fromLocalFile(path));
  m_browser->show();
  m_browser->raise();
  m_browser->activateWindow();
}

void QtHelpViewer::close() {
  if (m_browser) m_browser->close();
}

QWidget* QtHelpViewer::window() const { return m_browser; }

}  // namespace talvoren
