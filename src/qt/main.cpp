// talvoren [FILE]: the tournament director's desktop program. The whole command line after the program name is
// the path of a tournament file to open at start-up.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringList>

#include "main_window.h"
#include "model/version.h"
#include "qt_text.h"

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
  }
  window.frame().openCommandLine(commandLine);  // its messages come before the window shows
  window.show();
  window.frame().finishStartUp(talvoren::MainWindow::defaultPrinterText());
  return app.exec();
}
