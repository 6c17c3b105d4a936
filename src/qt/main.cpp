// talvoren [FILE]: the tournament director's desktop program. The whole command line after the program name is
// the path of a tournament file to open at start-up.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <utility>

#include "dialog_habits.h"
#include "main_window.h"
#include "model/version.h"
#include "qt_text.h"

namespace {

/// Runs `then` once, after the first expose of `window`: by then the window manager has placed it, and a box
/// centred on it lands on the window and not where the window was before it was shown.
class AfterFirstExpose : public QObject {
 public:
  AfterFirstExpose(QWindow* window, std::function<void()> then) : QObject(window), m_then(std::move(then)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed() && m_then) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        const std::function<void()> then = std::move(m_then);
        then();
        deleteLater();
      });
    }
    return false;
  }

 private:
  std::function<void()> m_then;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(talvoren::ProgramName);
  QApplication::setApplicationVersion(talvoren::ProgramVersion);
  QApplication::setWindowIcon(talvoren::MainWindow::programIcon());  // the help window and the dialogs too

  // The whole command line is one path (blanks included), kept only when shorter than 255 characters.
  QStringList args = QApplication::arguments();
  args.removeFirst();
  const std::string commandLine = talvoren::pathToNative(args.join(' '));

  talvoren::MainWindow window;
  // The recent tournaments live in the user's settings folder (~/.config/Talvoren on Linux).
  const QString settings = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  if (!settings.isEmpty() && QDir().mkpath(settings)) {
    window.frame().recentFiles().keepIn(talvoren::pathToNative(settings + QStringLiteral("/recent-files")));
    window.recentFilesChanged();
    // Where each dialog was last closed, and the size of the resizable ones.
    talvoren::rememberDialogPlaces(settings + QStringLiteral("/window.ini"));
    window.keepSettingsIn(settings + QStringLiteral("/window.ini"));
  }
  window.frame().openCommandLine(commandLine);  // its messages come before the window shows
  window.show();
  // The limits box comes centred on the main window, once the window is on the screen.
  new AfterFirstExpose(window.windowHandle(),
                       [&window] { window.frame().finishStartUp(talvoren::MainWindow::defaultPrinterText()); });
  return app.exec();
}
