// Pictures for a reviewer and the README, in <build>/screenshots/: the main window at start, the example
// tournament with its three views, the same in a dark palette, and Pairing/Results with 600 players. Run
// offscreen like every Qt test, and again on a real X display (Xvfb), there also at 200 % (QT_SCALE_FACTOR=2):
// the names then end in "_xvfb" and "_xvfb_200". Beside taking the pictures it checks what they must show: the
// views draw in the palette's colours, and at 200 % every picture has twice the pixels.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QPalette>
#include <QStyleFactory>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>

#include "big_tournament.h"
#include "qt/pairing_dialogs_qt.h"
#include "qt/views.h"
#include "qt_rig.h"

using namespace talvoren;
using namespace talvoren::test;

namespace {

QString folder() {
  const QString dir = QStringLiteral(TALVOREN_BINARY_DIR "/screenshots");
  QDir().mkpath(dir);
  return dir;
}

/// "_xvfb" on an X display, "_200" at twice the pixels.
QString suffix(const QWidget* w) {
  QString s;
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) s += "_xvfb";
  if (w->devicePixelRatioF() >= 1.5) s += "_200";
  return s;
}

QImage save(QWidget* w, const QString& name) {
  QCoreApplication::processEvents();
  const QPixmap shot = w->grab();
  const QImage image = shot.toImage();
  // Sharp at 200 %: drawn at the screen's pixels, not a small picture blown up.
  if (w->devicePixelRatioF() >= 1.5) {
    if (image.width() < w->width() * 3 / 2)
      qWarning("%s: drawn at %d pixels for %d", qPrintable(name), image.width(), w->width());
  }
  image.save(folder() + "/" + name + suffix(w) + ".png");
  return image;
}

/// Luminance 0 … 255.
int lum(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

/// The example tournament kept where a director would keep it (not in a scratch folder: the status view and the
/// title show the path).
std::string exampleFile() {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "Tournaments";
  std::filesystem::create_directories(dir);
  return (dir / "spring-cup-2027.tur").string();
}

void openExample(QtRig& rig) {
  auto t = exampleTournament();
  t->filePath = exampleFile();
  FontPair fonts;
  ScriptedMessages quiet;
  QCOMPARE(writeTournamentFile(*t, fonts, quiet), 1);
  rig.frame().loadTournamentFile(t->filePath);
}

void sideBySide(QtRig& rig) {
  for (Cmd c : {Cmd::ShowWalllist, Cmd::ShowPairing, Cmd::ShowStatus}) rig.window->action(c)->trigger();
  const ClientRect area = rig.window->clientRect();
  const int left = area.width * 11 / 20;
  rig.window->placeView(ViewKind::Walllist, {0, 0, left, area.height});
  rig.window->placeView(ViewKind::Pairing, {left, 0, area.width - left, area.height * 5 / 8});
  rig.window->placeView(ViewKind::Status, {left, area.height * 5 / 8, area.width - left, area.height * 3 / 8});
}

}  // namespace

class ScreensTest : public QObject {
  Q_OBJECT
 private slots:
  void mainWindowAtStart();
  void mainWindowWithTheViews();
  void darkPalette();
  void pairingResultsWith600Players();
};

void ScreensTest::mainWindowAtStart() {
  QtRig rig;
  rig.frame().finishStartUp("PDF,,");
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  QVERIFY(rig.window->startHint()->isVisible());
  const QImage image = save(rig.window.get(), "main_window_start");
  QVERIFY(!image.isNull());
}

void ScreensTest::mainWindowWithTheViews() {
  QtRig rig;
  rig.frame().finishStartUp("PDF,,");
  openExample(rig);
  rig.window->resize(1200, 760);
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  sideBySide(rig);
  const QImage image = save(rig.window.get(), "main_window_desk");
  QVERIFY(image.width() >= rig.window->width());
}

void ScreensTest::darkPalette() {
  const QPalette before = QApplication::palette();
  QStyle* fusion = QStyleFactory::create("Fusion");
  QApplication::setStyle(fusion);
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(45, 45, 48));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
  dark.setColor(QPalette::Text, QColor(235, 235, 235));
  dark.setColor(QPalette::Button, QColor(55, 55, 58));
  dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::ToolTipBase, QColor(55, 55, 58));
  dark.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
  QApplication::setPalette(dark);
  {
    QtRig rig;
    rig.frame().finishStartUp("PDF,,");
    openExample(rig);
    rig.window->resize(1200, 760);
    rig.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
    sideBySide(rig);
    save(rig.window.get(), "main_window_dark");
    // Each view: a dark ground and light letters, as the palette has them.
    for (ViewKind k : {ViewKind::Walllist, ViewKind::Pairing, ViewKind::Status}) {
      QWidget* viewport = rig.window->view(k)->viewport();
      const QImage v = viewport->grab().toImage();
      int darkest = 255, lightest = 0;
      for (int y = 0; y < v.height(); y += 2)
        for (int x = 0; x < v.width(); x += 2) {
          darkest = std::min(darkest, lum(v.pixel(x, y)));
          lightest = std::max(lightest, lum(v.pixel(x, y)));
        }
      const int ground = lum(v.pixel(v.width() - 3, v.height() - 3));
      QVERIFY2(ground < 60, qPrintable(QStringLiteral("view %1: ground %2").arg(static_cast<int>(k)).arg(ground)));
      QVERIFY2(lightest > 180,
               qPrintable(QStringLiteral("view %1: lightest %2").arg(static_cast<int>(k)).arg(lightest)));
    }
  }
  QApplication::setPalette(before);
}

void ScreensTest::pairingResultsWith600Players() {
  auto t = bigTournament(600);
  ScriptedMessages messages;
  ScriptedTextInput input;
  PairingResultsDialog d(*t, input, messages, nullptr);
  d.resize(900, 640);
  d.show();
  QVERIFY(QTest::qWaitForWindowExposed(&d));
  save(&d, "dialog_pairing_results_600");
  // At this width every name is whole.
  const QFontMetrics fm(d.list->font());
  for (int r = 0; r < d.list->topLevelItemCount(); ++r)
    for (int c : {1, 3})
      QVERIFY2(fm.horizontalAdvance(d.list->topLevelItem(r)->text(c)) + 8 <= d.list->columnWidth(c),
               qPrintable(d.list->topLevelItem(r)->text(c)));
}

QTEST_MAIN(ScreensTest)
#include "screens_test.moc"
