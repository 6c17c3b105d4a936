// What every dialog does alike: a pre-filled text or number field selects its content when it takes the
// keyboard focus (opening the dialog, Tab, a dialog putting the focus there), so what is typed replaces it.
// The table is every command dialog of the program, reached through its menu command.
#include "qt/dialog_habits.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include "qt/command_dialogs.h"
#include "qt_rig.h"

using namespace talvoren;
using namespace talvoren::test;

namespace {

/// The text of a text or number field and what of it is selected.
std::pair<QString, QString> textAndSelection(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return {e->text(), e->selectedText()};
  if (auto* c = qobject_cast<QComboBox*>(w)) return textAndSelection(c->lineEdit());
  if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
    auto* e = s->findChild<QLineEdit*>();
    return {e ? e->text() : QString(), e ? e->selectedText() : QString()};
  }
  return {};
}

/// Runs `inspect` on the modal dialog that command `number` opens, then closes it; answers whether one opened.
bool onDialogOf(QtRig& rig, int number, const std::function<void(QDialog&)>& inspect) {
  bool seen = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || seen) return;
    seen = true;
    poll.stop();
    QTest::qWait(30);  // the focus-in's selection comes after the field's own handling
    inspect(*d);
    d->reject();
  });
  poll.start();
  rig.window->action(number)->trigger();
  return seen;
}

}  // namespace

class DialogHabitsTest : public QObject {
  Q_OBJECT
 private slots:
  void prefilledFieldsSelectTheirContentOnFocus();
  void typingIntoTheCopiesReplacesTheOne();
};

void DialogHabitsTest::prefilledFieldsSelectTheirContentOnFocus() {
  QtRig rig;
  rig.frame().finishStartUp("PDF,,");
  rig.openExample("dialog_habits");
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
  int fieldsSeen = 0;
  for (Cmd c : commandDialogs().commands()) {
    const int number = talvoren::number(c);
    const bool opened = onDialogOf(rig, number, [&](QDialog& d) {
      const QString where = QStringLiteral("%1 (%2)").arg(d.windowTitle()).arg(number);
      // The whole caption fits the title bar.
      QVERIFY2(d.width() >= captionWidth(&d), qPrintable(where));
      // The field that has the focus when the dialog opens.
      if (QWidget* f = QApplication::focusWidget(); selectsOnFocus(f)) {
        // The selection may follow the focus by a posted event: wait for it, as a busy machine is slow to run it.
        QTRY_VERIFY2_WITH_TIMEOUT(textAndSelection(f).second == textAndSelection(f).first,
                                  qPrintable(where + ": opened with \"" + textAndSelection(f).first + "\", selected \"" +
                                             textAndSelection(f).second + "\""),
                                  3000);
      }
      // Every pre-filled field, given the focus as a dialog gives it and as Tab does.
      QList<QWidget*> fields;
      for (QWidget* w : d.findChildren<QWidget*>())
        if (w->isVisible() && selectsOnFocus(w) && !textAndSelection(w).first.isEmpty()) fields << w;
      for (QWidget* w : fields)
        for (Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::TabFocusReason}) {
          d.setFocus(Qt::OtherFocusReason);
          QTest::qWait(5);
          w->setFocus(reason);
          QTest::qWait(5);
          const auto [text, selected] = textAndSelection(w);
          QVERIFY2(selected == text,
                   qPrintable(where + " " + w->objectName() + ": \"" + text + "\", selected \"" + selected + "\""));
          ++fieldsSeen;
        }
    });
    (void)opened;
  }
  QVERIFY2(fieldsSeen >= 20, qPrintable(QString::number(fieldsSeen)));  // the table reached the fields

  // A click puts the cursor where it was clicked: nothing is selected.
  onDialogOf(rig, talvoren::number(Cmd::PrintWalllist), [](QDialog& d) {
    auto* copies = d.findChild<QLineEdit*>("copies");
    QVERIFY(copies);
    d.setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(copies, Qt::LeftButton, {}, QPoint(2, copies->height() / 2));
    QTest::qWait(5);
    QVERIFY(copies->hasFocus());
    QCOMPARE(copies->selectedText(), QString());
  });
}

void DialogHabitsTest::typingIntoTheCopiesReplacesTheOne() {
  QtRig rig;
  rig.frame().finishStartUp("PDF,,");
  rig.openExample("dialog_habits_copies");
  rig.window->show();
  QVERIFY(QTest::qWaitForWindowActive(rig.window.get()));
  for (Cmd c : {Cmd::PrintWalllist, Cmd::PrintPairing}) {
    QVERIFY(onDialogOf(rig, talvoren::number(c), [](QDialog& d) {
      auto* copies = d.findChild<QLineEdit*>("copies");
      QVERIFY(copies);
      QCOMPARE(copies->text(), QStringLiteral("1"));
      copies->setFocus(Qt::OtherFocusReason);  // as the dialog opens
      QTest::qWait(5);
      QTest::keyClicks(copies, "2");
      QCOMPARE(copies->text(), QStringLiteral("2"));
    }));
  }
}

QTEST_MAIN(DialogHabitsTest)
#include "dialog_habits_test.moc"
