// Pictures of the main window with each view open on the example tournament, written to
// <build>/screenshots/ for a reviewer to look at.
#include <QDir>
#include <QMdiSubWindow>
#include <QtTest>

#include "pairing/cost_model.h"
#include "qt/dlg_parameters.h"
#include "qt/make_pairing_dialog.h"
#include "qt/pairing_explain_dialogs.h"
#include "qt/qt_dialogs.h"
#include "qt_rig.h"
#include "support/scripted_messages.h"

using namespace talvoren;
using namespace talvoren::test;

class ScreenshotTest : public QObject {
  Q_OBJECT
 private slots:
  void mainWindowWithEachView();
  void dialogs();

 private:
  QString folder() {
    const QString dir = QStringLiteral(TALVOREN_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    return dir;
  }
  void save(QWidget* w, const QString& name) {
    QCoreApplication::processEvents();
    const QImage image = w->grab().toImage();
    QVERIFY(!image.isNull());
    // A picture of one or two colours would mean nothing was drawn.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() > 2, qPrintable(name));
    QVERIFY(image.save(folder() + "/" + name + ".png"));
  }
};

void ScreenshotTest::mainWindowWithEachView() {
  QtRig rig;
  rig.frame().finishStartUp("PDF,,");
  rig.openExample("screenshots");
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowExposed(rig.window.get()));
  struct Shot {
    int command;
    const char* name;
  };
  for (const Shot& s :
       {Shot{511, "main_window_walllist"}, Shot{521, "main_window_pairing"}, Shot{531, "main_window_status"}}) {
    rig.window->action(s.command)->trigger();
    save(rig.window.get(), s.name);
  }
  rig.window->action(502)->trigger();
  save(rig.window.get(), "main_window_cascade");
  // The three views side by side, as a director keeps them during a round.
  const ClientRect area = rig.window->clientRect();
  const int left = area.width * 11 / 20;
  rig.window->placeView(ViewKind::Walllist, {0, 0, left, area.height});
  rig.window->placeView(ViewKind::Pairing, {left, 0, area.width - left, area.height * 5 / 8});
  rig.window->placeView(ViewKind::Status, {left, area.height * 5 / 8, area.width - left, area.height * 3 / 8});
  save(rig.window.get(), "main_window_views");
}

void ScreenshotTest::dialogs() {
  auto t = exampleTournament();
  ScriptedMessages messages;
  ScriptedTextInput input;
  NewTournamentForm form;
  NewTournamentDialog nt(form);
  nt.show();
  save(&nt, "dialog_new_tournament");
  NameListDialog countries(*t, NameListKind::Countries, messages, input);
  countries.show();
  save(&countries, "dialog_countries");
  HandicapStrategiesDialog handicap(*t);
  handicap.show();
  save(&handicap, "dialog_handicap_strategies");
  OptionsDialog options(*t);
  options.show();
  save(&options, "dialog_options");
  // "Why this pairing?" for the leading player of the round's second game, after the program paired the round.
  dropPairing(*t);
  SeededRandom random(5);
  runPairing(*t, TopGroupThreshold(*t), random, messages);
  recompute(*t);
  PairingTextDialog* why = showWhyThisPairing(*t, t->pairings[1].black, nullptr);
  why->resize(1000, 640);
  save(why, "dialog_why_this_pairing");
  delete why;
  PairingTextDialog* report = showPairingReport(*t, nullptr);
  save(report, "dialog_pairing_report");
  delete report;
  dropPairing(*t);
  MakePairingDialog pairing(*t, messages);
  pairing.show();
  save(&pairing, "dialog_make_pairing");
}

QTEST_MAIN(ScreenshotTest)
#include "screenshot_test.moc"
