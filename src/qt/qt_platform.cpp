#include "qt_platform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/program_files.h"
#include "qt_fonts.h"
#include "qt_text.h"

namespace talvoren {

Answer QtMessages::show(std::string_view text, std::string_view caption, Buttons buttons) {
  QMessageBox box(m_parent);
  box.setIcon(QMessageBox::NoIcon);
  box.setWindowTitle(toQt(caption));
  box.setText(toQt(text));
  switch (buttons) {
    case Buttons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case Buttons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case Buttons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case Buttons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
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
  const QString path = runFileDialog(m_parent, QFileDialog::AcceptOpen, QFileDialog::Directory, start, QString(), nullptr);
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
