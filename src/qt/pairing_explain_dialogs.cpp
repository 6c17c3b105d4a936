/*
 * Turns the explanation of a round's pairings, or of one player's pairing, into plain text and
 * shows it in a window the user can read and print. The two public show functions compute the text
 * first and pass it with a title to showText, which builds the window, opens it and returns at
 * once. The text stays a std::string in the core's encoding until the window's constructor
 * converts it.
 */
#include "pairing_explain_dialogs.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "qt_text.h"
#include "reports/pairing_explanation.h"
#include "reports/pairing_report.h"

namespace talvoren {

PairingTextDialog::PairingTextDialog(const QString& title, const std::string& body, QWidget* parent) : QDialog(parent) {
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  text = new QPlainTextEdit(this);
  text->setObjectName("text");
  text->setReadOnly(true);
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text->setPlainText(toQt(body));
  const QFontMetrics fm(text->font());
  // The font has to be set before it is measured. The width cap matters for wide fonts: 8 pixels
  // per character gives 880, while 12 would give 1320 and is held at 1100.
  text->setMinimumSize(std::min(110 * fm.averageCharWidth(), 1100), 30 * fm.height());
  layout->addWidget(text);
  auto* buttons = new QHBoxLayout;
  print = new QPushButton("Print...", this);
  print->setAutoDefault(false);
  ok = new QPushButton("OK", this);
  ok->setDefault(true);
  buttons->addWidget(print);
  buttons->addStretch();
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(print, &QPushButton::clicked, this, [this] {
    QPrinter printer;
    QPrintDialog chooser(&printer, this);
    if (chooser.exec() == QDialog::Accepted) text->print(&printer);
  });
}

QString pairingReportTitle(const Tournament& t) {
  return QStringLiteral("Pairing report of round %1").arg(t.currentRound);
}

std::string pairingReportText(const Tournament& t) {
  const RoundBeforeRun round(t);
  std::string out;
  for (const std::string& l : pairingReportLines(t, makePairingReport(t, &round))) out += l + "\n";
  return out;
}

std::string whyThisPairingText(const Tournament& t, int index) { return explainPlayerText(RoundBeforeRun(t), index); }

namespace {

// The window deletes itself when closed, so a caller must not keep the returned pointer beyond
// that.
PairingTextDialog* showText(const QString& title, const std::string& text, QWidget* parent) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto* d = new PairingTextDialog(title, text, parent);
  QApplication::restoreOverrideCursor();
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->show();
  return d;
}

}  // namespace

PairingTextDialog* showPairingReport(const Tournament& t, QWidget* parent) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string text = pairingReportText(t);
  QApplication::restoreOverrideCursor();
  return showText(pairingReportTitle(t), text, parent);
}

PairingTextDialog* showWhyThisPairing(const Tournament& t, int index, QWidget* parent) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::string text = whyThisPairingText(t, index);
  QApplication::restoreOverrideCursor();
  // An index outside the table leaves the name empty, so player() is not asked for a row that does
  // not exist.
  const QString who = index >= 0 && index < t.playerCount() ? toQt(t.player(index).displayName()) : QString();
  return showText(QStringLiteral("Why this pairing? %1").arg(who), text, parent);
}

}  // namespace talvoren
