#include "make_pairing_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include "dlg_common.h"
#include "pairing_explain_dialogs.h"
#include "qt_text.h"

namespace talvoren {

ProgressWindow::ProgressWindow(QWidget* over) : QWidget(over, Qt::Dialog) {
  setWindowTitle("Running the pairing algorithm...");
  setFixedSize(300, 100);
  setAttribute(Qt::WA_ShowWithoutActivating);
  if (over) move(over->geometry().center() - rect().center());
}

void ProgressWindow::report(int unmatched) {
  m_remaining = unmatched;
  if (!isVisible()) show();
  repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::close() { hide(); }

void ProgressWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const QString text = QStringLiteral("Remaining Players: %1").arg(m_remaining);
  const QFontMetrics fm(font());
  p.drawText((width() - fm.horizontalAdvance(text)) / 2, height() / 2, text);
}

MakePairingDialog::MakePairingDialog(Tournament& t, MessageSink& messages, QWidget* parent)
    : QDialog(parent),
      m_t(t),
      m_form(t, messages),
      m_random(std::make_unique<SeededRandom>(SeededRandom::fromClock())) {
  setWindowTitle(QStringLiteral("Make pairing for round %1").arg(t.currentRound));
  auto* grid = new QGridLayout(this);
  playing = new QListWidget(this);
  notPlaying = new QListWidget(this);
  playing->setObjectName("playing");
  notPlaying->setObjectName("notPlaying");
  playing->setMinimumSize(300, 300);
  notPlaying->setMinimumSize(300, 300);
  odd = new QCheckBox(MakePairingForm::OddCaption, this);
  odd->setEnabled(false);
  threshold = new QScrollBar(Qt::Horizontal, this);
  threshold->setPageStep(10);
  dlg::keyboardScrollBar(threshold);
  thresholdText = new QLabel(this);
  run = new QPushButton("Make Pairing!", this);
  auto* close = new QPushButton("Close", this);
  grid->addWidget(new QLabel("Playing in this round:", this), 0, 0);
  grid->addWidget(new QLabel("Not playing in this round:", this), 0, 1);
  grid->addWidget(playing, 1, 0);
  grid->addWidget(notPlaying, 1, 1);
  grid->addWidget(odd, 2, 0, 1, 2);
  grid->addWidget(new QLabel("The top-group starts with MMS:", this), 3, 0);
  auto* row = new QHBoxLayout;
  row->addWidget(threshold);
  row->addWidget(thresholdText);
  grid->addLayout(row, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(run);
  buttons->addWidget(close);
  grid->addLayout(buttons, 4, 0, 1, 2);
  dlg::onRowActivated(playing, [this](int k) {
    m_form.moveToNotPlaying(k);
    notPlaying->clearSelection();
    display();
  });
  dlg::onRowActivated(notPlaying, [this](int k) {
    m_form.moveToPlaying(k);
    playing->clearSelection();
    display();
  });
  connect(threshold, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setThresholdPosition(v);
    display();
  });
  connect(run, &QPushButton::clicked, this, &MakePairingDialog::makePairing);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  display();
  dlg::showWholeRows({playing, notPlaying});
}

MakePairingDialog::~MakePairingDialog() { m_form.close(); }

void MakePairingDialog::display() {
  auto fill = [](QListWidget* list, const std::vector<std::string>& rows) {
    const QSignalBlocker b(list);
    list->clear();
    for (const std::string& r : rows) list->addItem(toQt(r));
  };
  fill(playing, m_form.playingRows());
  fill(notPlaying, m_form.notPlayingRows());
  odd->setChecked(m_form.oddNumber());
  const QSignalBlocker b(threshold);
  threshold->setRange(0, m_form.maxPosition());
  threshold->setValue(m_form.thresholdPosition());
  thresholdText->setText(toQt(m_form.thresholdText()));
}

void MakePairingDialog::makePairing() {
  std::unique_ptr<ProgressWindow> progress;
  if (m_t.showProgressWindow) progress = std::make_unique<ProgressWindow>(this);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const RunOutcome outcome = m_form.makePairing(*m_random, progress.get());
  QApplication::restoreOverrideCursor();
  if (m_form.closed() || outcome.status == RunStatus::Paired) {
    accept();
    // What the run gave up, in a window of its own that can be printed and stays beside the views.
    if (outcome.status == RunStatus::Paired) showPairingReport(m_t, parentWidget());
  } else {
    display();
  }
}

void MakePairingDialog::done(int r) {
  m_form.close();
  QDialog::done(r);
}

}  // namespace talvoren
