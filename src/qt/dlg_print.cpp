#include "dlg_print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "dlg_common.h"
#include "qt_dialogs.h"
#include "qt_text.h"

namespace talvoren {

namespace {

QLineEdit* copiesField(QWidget* parent, const std::string& text) {
  auto* e = new QLineEdit(toQt(text), parent);
  e->setMaxLength(static_cast<int>(CopiesFieldSize));
  e->setObjectName("copies");
  return e;
}

}  // namespace

// ---------------------------------------------------------------- Print walllist

PrintWalllistDialog::PrintWalllistDialog(Tournament& t, MessageSink& messages, std::function<PrintResult(int)> print,
                                         QWidget* parent)
    : QDialog(parent), m_messages(messages), m_print(std::move(print)), m_form(t) {
  setWindowTitle("Print walllist");
  auto* grid = new QGridLayout(this);
  copies = copiesField(this, m_form.copiesText());
  country = new QCheckBox("print country", this);
  club = new QCheckBox("print club", this);
  grid->addWidget(new QLabel("Number of copies:", this), 0, 0);
  grid->addWidget(copies, 0, 1);
  grid->addWidget(country, 1, 0, 1, 2);
  grid->addWidget(club, 2, 0, 1, 2);
  grid->addWidget(dlg::okCancel(this), 3, 0, 1, 2);
  connect(country, &QCheckBox::clicked, this, [this] {
    m_form.clickPrintCountry();
    display();
  });
  connect(club, &QCheckBox::clicked, this, [this] {
    m_form.clickPrintClub();
    display();
  });
  display();
}

void PrintWalllistDialog::display() {
  country->setChecked(m_form.printCountry());
  club->setChecked(m_form.printClub());
}

void PrintWalllistDialog::accept() {
  // The field holds digits for the core; anything Windows-1252 cannot hold is no number either.
  m_form.setCopiesText(fromQt(copies->text()).value_or(std::string()));
  if (m_form.ok(m_messages, m_print) == CopiesOutcome::Close) QDialog::accept();
}

// ---------------------------------------------------------------- Print pairing

PrintPairingDialog::PrintPairingDialog(Tournament& t, MessageSink& messages, std::function<PrintResult(int)> print,
                                       QWidget* parent)
    : QDialog(parent), m_messages(messages), m_print(std::move(print)), m_form(t) {
  setWindowTitle("Print pairing");
  auto* grid = new QGridLayout(this);
  copies = copiesField(this, m_form.copiesText());
  notPlaying = new QCheckBox("include list of not-playing players", this);
  notPlaying->setChecked(m_form.includeNotPlaying());
  grid->addWidget(new QLabel("Number of copies:", this), 0, 0);
  grid->addWidget(copies, 0, 1);
  grid->addWidget(notPlaying, 1, 0, 1, 2);
  grid->addWidget(dlg::okCancel(this), 2, 0, 1, 2);
  connect(notPlaying, &QCheckBox::clicked, this, [this] {
    m_form.clickIncludeNotPlaying();
    notPlaying->setChecked(m_form.includeNotPlaying());
  });
}

void PrintPairingDialog::accept() {
  m_form.setCopiesText(fromQt(copies->text()).value_or(std::string()));
  if (m_form.ok(m_messages, m_print) == CopiesOutcome::Close) QDialog::accept();
}

// ---------------------------------------------------------------- Printer Options

PrinterOptionsDialog::PrinterOptionsDialog(PrintDevice& device, PrinterSelection& selection,
                                           const std::array<float, 4>& margins, MessageSink& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_form(device, selection, margins) {
  setWindowTitle("Printer Options");
  auto* box = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  printers = new QComboBox(this);
  printers->setMinimumWidth(260);
  row->addWidget(new QLabel("Printer:", this));
  row->addWidget(printers, 1);
  box->addLayout(row);
  // The margins are shown as the tournament stores them; no printed list applies them, so they are not edited.
  auto* page = new QGroupBox("Page setup", this);
  auto* pg = new QGridLayout(page);
  const char* labels[4] = {"Top margin:", "Left margin:", "Right margin:", "Bottom margin:"};
  for (int k = 0; k < 4; ++k) {
    auto* e = new QLineEdit(page);
    e->setObjectName(QStringLiteral("margin%1").arg(k));
    marginFields[static_cast<std::size_t>(k)] = e;
    pg->addWidget(new QLabel(labels[k], page), k, 0);
    pg->addWidget(e, k, 1);
    pg->addWidget(new QLabel("cm", page), k, 2);
  }
  page->setEnabled(false);
  box->addWidget(page);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  setup = buttons->addButton("Setup", QDialogButtonBox::ActionRole);
  box->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(printers, &QComboBox::currentIndexChanged, this, [this](int k) { m_form.select(k); });
  connect(setup, &QPushButton::clicked, this, [this] { m_form.setup(m_messages); });
}

bool PrinterOptionsDialog::fillPrinters() {
  if (!m_form.open(m_messages)) return false;
  {
    const QSignalBlocker b(printers);
    printers->clear();
    for (const std::string& name : m_form.printerNames()) printers->addItem(toQt(name));
    printers->setCurrentIndex(m_form.selected());
  }
  const auto texts = m_form.marginTexts();
  for (std::size_t k = 0; k < 4; ++k) marginFields[k]->setText(toQt(texts[k]));
  return true;
}

void PrinterOptionsDialog::accept() {
  m_form.ok();
  QDialog::accept();
}

// ---------------------------------------------------------------- Define Winner-Group

WinnerGroupDialog::WinnerGroupDialog(WinnerGroupForm& form, QWidget* parent) : QDialog(parent), m_form(form) {
  setWindowTitle("Define Winner-Group");
  auto* grid = new QGridLayout(this);
  from = dlg::scrollBar(this, form.fromMin(), form.fromMax(), form.from());
  to = dlg::scrollBar(this, form.toMin(), form.toMax(), form.to());
  places = dlg::scrollBar(this, 1, MaxWinnerGroupPlaces, form.places());
  fromLabel = new QLabel(this);
  toLabel = new QLabel(this);
  placesLabel = new QLabel(this);
  grid->addWidget(new QLabel("From:", this), 0, 0);
  grid->addWidget(from, 0, 1);
  grid->addWidget(fromLabel, 0, 2);
  grid->addWidget(new QLabel("To:", this), 1, 0);
  grid->addWidget(to, 1, 1);
  grid->addWidget(toLabel, 1, 2);
  grid->addWidget(new QLabel("Places:", this), 2, 0);
  grid->addWidget(places, 2, 1);
  grid->addWidget(placesLabel, 2, 2);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  sortCriteria = new QPushButton("Change Sort-Criteria", this);
  buttons->addWidget(ok);
  buttons->addWidget(sortCriteria);
  grid->addLayout(buttons, 3, 0, 1, 3);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(sortCriteria, &QPushButton::clicked, this,
          [this] { PlacementCriteriaDialog(m_form.criteria(), this).exec(); });
  connect(from, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setFrom(v);
    display();
  });
  connect(to, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setTo(v);
    display();
  });
  connect(places, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setPlaces(v);
    display();
  });
  display();
}

void WinnerGroupDialog::display() {
  // Each bound limits the other: the ranges follow before the positions are set again.
  for (QScrollBar* s : {from, to}) {
    const QSignalBlocker b(s);
    if (s == from)
      s->setRange(m_form.fromMin(), m_form.fromMax());
    else
      s->setRange(m_form.toMin(), m_form.toMax());
  }
  dlg::setScroll(from, m_form.from());
  dlg::setScroll(to, m_form.to());
  dlg::setScroll(places, m_form.places());
  fromLabel->setText(toQt(m_form.fromDisplay()));
  toLabel->setText(toQt(m_form.toDisplay()));
  placesLabel->setText(QString::number(m_form.places()));
}

// ---------------------------------------------------------------- Print Winners

PrintWinnersDialog::PrintWinnersDialog(Tournament& t, MessageSink& messages, std::function<PrintResult(int, int)> print,
                                       QWidget* parent)
    : QDialog(parent), m_messages(messages), m_print(std::move(print)), m_form(t) {
  setWindowTitle("Print Winners");
  auto* grid = new QGridLayout(this);
  places = dlg::scrollBar(this, m_form.placesMin(), m_form.placesMax(), m_form.places());
  minWins = dlg::scrollBar(this, 0, m_form.minWinsMax(), m_form.minWins());
  placesLabel = new QLabel(this);
  minWinsLabel = new QLabel(this);
  automatic = new QCheckBox("Automatic calculation", this);
  noNamesTwice = new QCheckBox("No names twice", this);
  groups = new QListWidget(this);
  groups->setMinimumSize(240, 140);
  grid->addWidget(new QLabel("Places up to:", this), 0, 0);
  grid->addWidget(places, 0, 1);
  grid->addWidget(placesLabel, 0, 2);
  grid->addWidget(new QLabel("Winners with at least #wins:", this), 1, 0);
  grid->addWidget(minWins, 1, 1);
  grid->addWidget(minWinsLabel, 1, 2);
  grid->addWidget(automatic, 2, 0);
  grid->addWidget(noNamesTwice, 2, 1);
  grid->addWidget(new QLabel("Groups:", this), 3, 0);
  grid->addWidget(groups, 4, 0, 3, 2);
  add = new QPushButton("Add", this);
  remove = new QPushButton("Remove", this);
  edit = new QPushButton("Edit", this);
  grid->addWidget(add, 4, 2);
  grid->addWidget(remove, 5, 2);
  grid->addWidget(edit, 6, 2);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  closeButton = new QPushButton("Close", this);
  buttons->addWidget(ok);
  buttons->addWidget(closeButton);
  grid->addLayout(buttons, 7, 0, 1, 3);

  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(places, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setPlaces(v);
    display();
  });
  connect(minWins, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setMinWins(v);
    display();
  });
  connect(automatic, &QCheckBox::clicked, this, [this] {
    m_form.clickAutomatic();
    display();
  });
  connect(noNamesTwice, &QCheckBox::clicked, this, [this] {
    m_form.clickNoNamesTwice();
    display();
  });
  connect(groups, &QListWidget::currentRowChanged, this, [this](int row) { m_form.selectGroup(row); });
  dlg::onRowActivated(groups, [this](int row) {
    m_form.selectGroup(row);
    editSelected();
  });
  connect(add, &QPushButton::clicked, this, [this] {
    m_form.add();
    display();
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    m_form.remove(m_messages);
    display();
  });
  connect(edit, &QPushButton::clicked, this, [this] { editSelected(); });
  display();
}

void PrintWinnersDialog::editSelected() {
  m_form.edit(m_messages, [this](WinnerGroupForm& g) { WinnerGroupDialog(g, this).exec(); });
  display();
}

void PrintWinnersDialog::display() {
  dlg::setScroll(places, m_form.places());
  dlg::setScroll(minWins, m_form.minWins());
  placesLabel->setText(toQt(m_form.placesDisplay()));
  minWinsLabel->setText(toQt(m_form.minWinsDisplay()));
  automatic->setChecked(m_form.automatic());
  noNamesTwice->setChecked(m_form.noNamesTwice());
  dlg::fillList(groups, m_form.groupLines(), m_form.selectedGroup());
}

void PrintWinnersDialog::accept() {
  m_printed = m_form.ok(m_print);
  // "Paper to small!" has been shown by the printing; a device failure would otherwise pass unnoticed.
  if (m_printed == PrintResult::Failed) m_messages.show(PrinterDriverProblemMessage, "My error (?)", Buttons::Ok);
  QDialog::accept();
}

void PrintWinnersDialog::reject() {
  m_form.close();
  QDialog::reject();
}

}  // namespace talvoren
