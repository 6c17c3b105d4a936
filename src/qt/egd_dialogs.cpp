#include "qt/egd_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "command_dialogs.h"
#include "dlg_common.h"
#include "qt_text.h"
#include "shell/file_commands.h"
#include "shell/main_frame.h"

namespace talvoren {

namespace {

QLineEdit* field(QWidget* parent, const std::string& text, const QString& hint = {}) {
  auto* e = new QLineEdit(toQt(text), parent);
  e->setMaxLength(static_cast<int>(EgdHeaderForm::FieldSize));
  e->setPlaceholderText(hint);
  return e;
}

}  // namespace

EgdHeaderDialog::EgdHeaderDialog(Tournament& t, MessageSink& messages, QWidget* parent)
    : QDialog(parent), m_form(t), m_messages(messages) {
  setWindowTitle(EgdHeaderForm::Caption);
  const EgdHeader& h = m_form.header;
  tournamentClass = new QComboBox(this);
  tournamentClass->addItems({"A", "B", "C", "D"});
  tournamentClass->setCurrentIndex(h.tournamentClass.size() == 1 && h.tournamentClass[0] >= 'A' &&
                                           h.tournamentClass[0] <= 'D'
                                       ? h.tournamentClass[0] - 'A'
                                       : -1);
  event = field(this, h.event);
  placeCountry = field(this, h.placeCountry, "PL");
  placeCity = field(this, h.placeCity, "Olsztyn");
  firstDate = field(this, h.firstDate, "2013-07-27");
  lastDate = field(this, h.lastDate, "2013-08-10");
  handicapRule = field(this, h.handicapRule, "h9");
  komi = field(this, h.komi, "6.5");
  timeSystem = field(this, h.timeSystem, "60 min + 5x30 s byo-yomi");
  comment = field(this, h.comment);
  auto* form = new QFormLayout;
  form->addRow("&Class:", tournamentClass);
  form->addRow("&Event:", event);
  form->addRow("Place: c&ountry code:", placeCountry);
  form->addRow("Place: &town:", placeCity);
  form->addRow("&First date:", firstDate);
  form->addRow("&Last date:", lastDate);
  form->addRow("&Handicap:", handicapRule);
  form->addRow("&Komi:", komi);
  form->addRow("T&ime system:", timeSystem);
  form->addRow("Co&mment:", comment);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* box = new QVBoxLayout(this);
  box->addLayout(form);
  box->addWidget(buttons);
}

void EgdHeaderDialog::accept() {
  EgdHeader& h = m_form.header;
  const struct {
    QLineEdit* edit;
    std::string* target;
    const char* name;
  } fields[] = {{event, &h.event, "Event"},
                {placeCountry, &h.placeCountry, "Place: country code"},
                {placeCity, &h.placeCity, "Place: town"},
                {firstDate, &h.firstDate, "First date"},
                {lastDate, &h.lastDate, "Last date"},
                {handicapRule, &h.handicapRule, "Handicap"},
                {komi, &h.komi, "Komi"},
                {timeSystem, &h.timeSystem, "Time system"},
                {comment, &h.comment, "Comment"}};
  for (const auto& f : fields) {
    auto text = takeTypedText(this, f.edit->text(), f.name);
    if (!text) return;
    *f.target = *text;
  }
  h.tournamentClass = tournamentClass->currentIndex() < 0 ? "" : tournamentClass->currentText().toStdString();
  std::string problem = m_form.ok();
  if (!problem.empty()) {
    m_messages.show(problem, "Your Error", Buttons::Ok);
    return;
  }
  QDialog::accept();
}

EgdImportDialog::EgdImportDialog(Tournament& t, const EgdRatingList& l, MessageSink& messages, QWidget* parent)
    : QDialog(parent), m_form(t, l), m_messages(messages) {
  setWindowTitle(EgdImportForm::Caption);
  search = new QLineEdit(this);
  search->setPlaceholderText("surname, given name, PIN, club or country");
  list = new QListWidget(this);
  list->setMinimumSize(560, 320);
  dlg::showWholeRows({list});
  status = new QLabel(this);
  add = new QPushButton("&Add", this);
  addAll = new QPushButton("Add all &matching", this);
  auto* close = new QPushButton("&Close", this);
  add->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(add);
  buttons->addWidget(addAll);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* box = new QVBoxLayout(this);
  box->addWidget(new QLabel("&Search:", this));
  box->addWidget(search);
  box->addWidget(list);
  box->addWidget(status);
  box->addLayout(buttons);

  connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
    // A character the lists cannot hold matches nothing anyway; search with what can be stored.
    m_form.setQuery(fromQt(text).value_or(std::string()));
    display();
  });
  connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
    m_form.select(row);
    add->setEnabled(m_form.canAdd());
  });
  connect(list, &QListWidget::itemDoubleClicked, this, [this] {
    if (m_form.addSelected(m_messages)) display();
  });
  connect(add, &QPushButton::clicked, this, [this] {
    if (m_form.addSelected(m_messages)) display();
  });
  connect(addAll, &QPushButton::clicked, this, [this] {
    m_form.addAllMatching(m_messages);
    display();
  });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  display();
}

void EgdImportDialog::display() {
  const QSignalBlocker b(list);
  list->clear();
  for (const std::string& row : m_form.rows()) list->addItem(toQt(row));
  std::string text = m_form.status();
  if (m_form.added() > 0) text += "  Added so far: " + std::to_string(m_form.added()) + ".";
  status->setText(toQt(text));
  m_form.select(-1);
  add->setEnabled(false);
  addAll->setEnabled(m_form.canAddAll());
}

void addEgdDialogs(CommandDialogs& r) {
  r.add(Cmd::EgdResultsFile, [](MainFrame& frame, QWidget* parent) {
    Tournament& t = *frame.tournament();
    EgdHeaderDialog d(t, frame.messages(), parent);
    if (d.exec() == QDialog::Accepted) runExport(Cmd::EgdResultsFile, t, frame.fileChooser(), frame.messages());
  });
  r.add(Cmd::EgdRatingList, [](MainFrame& frame, QWidget* parent) {
    std::optional<EgdRatingList> list = chooseEgdRatingList(frame.fileChooser(), frame.messages());
    if (list) EgdImportDialog(*frame.tournament(), *list, frame.messages(), parent).exec();
  });
}

}  // namespace talvoren
