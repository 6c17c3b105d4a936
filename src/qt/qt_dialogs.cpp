/*
 * Builds the modal parameter dialogs of the tournament program as Qt widgets and connects them to
 * the menu commands. Each dialog keeps a form object: clicks and scroll bar moves go to the form
 * first, and the widgets are then set from what the form answers, so the rules stay out of the
 * widgets. Where a dialog has an accept() here, it hands the result over and then calls
 * QDialog::accept(), while Cancel or Escape skips that step. addParameterDialogs() registers one
 * handler per command, and QtDialogHost runs the registered handlers for the main frame, with its
 * own entry for a new tournament.
 */
#include "qt_dialogs.h"

#include "command_dialogs.h"
#include "dlg_common.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "extra_dialogs.h"
#include "make_pairing_dialog.h"
#include "model/scores.h"
#include "pairing_dialogs_qt.h"
#include "player_dialogs_qt.h"
#include "qt_text.h"
#include "shell/file_commands.h"

namespace talvoren {

namespace {

// Builds a horizontal bar from a form's range and position. The parent owns it, and callers
// connect valueChanged afterwards, so the initial setValue() reaches no handler.
QScrollBar* makeScrollBar(QWidget* parent, const ScrollValue& v) {
  auto* s = new QScrollBar(Qt::Horizontal, parent);
  // The range must come before the position, because setValue() clamps to the range in force. A
  // new QScrollBar covers 0 to 99, so a position of 120 set first would end up as 99.
  s->setRange(v.min, v.max);
  s->setSingleStep(1);
  s->setPageStep(10);
  s->setValue(v.pos);
  s->setMinimumWidth(220);
  dlg::keyboardScrollBar(s);  // arrows step by 1, Page Up/Down by 10
  return s;
}

// Makes the button row; the dialog owns it and the caller places it in its layout. Without Cancel
// the dialog can still be left by Escape or the window's close button, which end in reject() and
// not in accept().
QDialogButtonBox* okCancel(QDialog* d, bool withCancel = true) {
  auto* b =
      new QDialogButtonBox(withCancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok, d);
  // QDialog::accept is virtual, so although the base method is named here, a click on OK runs the
  // derived dialog's own accept(). A dialog that needs to store something on OK only has to
  // override it.
  QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
  QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
  return b;
}

}  // namespace

// ---------------------------------------------------------------- New Tournament

NewTournamentDialog::NewTournamentDialog(NewTournamentForm& form, QWidget* parent) : QDialog(parent), m_form(form) {
  // The form supplies the starting values. The rounds go back into it as soon as the bar moves,
  // whereas system, title and description are copied only by accept(). After a Cancel the form may
  // therefore hold a new number of rounds beside the old texts.
  setWindowTitle("New Tournament");
  auto* grid = new QGridLayout(this);
  system = new QComboBox(this);
  // The order of the two entries matters: the combo box index is used directly as the form's
  // system number, both when it is preset here and when accept() reads it.
  system->addItem(toQt(NewTournamentForm::systemName(0)));
  system->addItem(toQt(NewTournamentForm::systemName(1)));
  system->setCurrentIndex(form.system);
  title = new QLineEdit(toQt(form.title), this);
  // The limit applies to typing and also cuts a preset title that is longer than TitleSize
  // characters.
  title->setMaxLength(static_cast<int>(TitleSize));
  description = new QLineEdit(toQt(form.description), this);
  description->setMaxLength(static_cast<int>(DescriptionSize));
  description->setMinimumWidth(360);
  rounds = makeScrollBar(this, form.rounds);
  roundsLabel = new QLabel(toQt(form.roundsLabel()), this);
  grid->addWidget(new QLabel("Tournamentsystem:", this), 0, 0);
  grid->addWidget(system, 0, 1, 1, 2);
  grid->addWidget(new QLabel("Tournamenttitle:", this), 1, 0);
  grid->addWidget(title, 1, 1, 1, 2);
  grid->addWidget(new QLabel("Description:", this), 2, 0);
  grid->addWidget(description, 2, 1, 1, 2);
  grid->addWidget(new QLabel("Please enter Club,\nCountry and Date", this), 3, 1, 1, 2);
  grid->addWidget(new QLabel("Number of Rounds:", this), 4, 0);
  grid->addWidget(rounds, 4, 1);
  grid->addWidget(roundsLabel, 4, 2);
  grid->addWidget(okCancel(this), 5, 0, 1, 3);
  // The label text comes from the form after it has taken the value, so it shows what the form
  // holds and not the raw bar position.
  connect(rounds, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.rounds.set(v);
    roundsLabel->setText(toQt(m_form.roundsLabel()));
  });
}

// Both texts are converted into locals before the form is touched. If the description cannot be
// taken, the title in the form is still the old one, and the early return leaves the dialog open
// for a correction.
void NewTournamentDialog::accept() {
  auto t = takeTypedText(this, title->text(), "Tournamenttitle:");
  if (!t) return;
  auto d = takeTypedText(this, description->text(), "Description:");
  if (!d) return;
  // Index 1 gives system 1; everything else, including -1 for no selection, gives system 0.
  m_form.system = system->currentIndex() == 1 ? 1 : 0;
  m_form.title = *t;
  m_form.description = *d;
  QDialog::accept();
}

// ---------------------------------------------------------------- Number of Rounds

NumberOfRoundsDialog::NumberOfRoundsDialog(Tournament& t, MessageSink& messages, QWidget* parent)
    : QDialog(parent), m_t(t), m_messages(messages), m_form(t) {
  // Moving the bar changes the form's value and the label. The tournament and the message sink are
  // handed to the form when OK is pressed.
  setWindowTitle("Change Number of Rounds");
  auto* grid = new QGridLayout(this);
  rounds = makeScrollBar(this, m_form.rounds);
  roundsLabel = new QLabel(toQt(m_form.roundsLabel()), this);
  grid->addWidget(new QLabel("Number of Rounds:", this), 0, 0);
  grid->addWidget(roundsLabel, 0, 1);
  grid->addWidget(rounds, 1, 0, 1, 2);
  grid->addWidget(okCancel(this), 2, 0, 1, 2);
  connect(rounds, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.rounds.set(v);
    roundsLabel->setText(toQt(m_form.roundsLabel()));
  });
}

// The form applies the number and has the message sink for anything it must tell the user. The
// dialog closes afterwards in either case; there is no path back to the bar.
void NumberOfRoundsDialog::accept() {
  m_form.accept(m_t, m_messages);
  QDialog::accept();
}

// ---------------------------------------------------------------- McMahon bars

McMahonBarsDialog::McMahonBarsDialog(Tournament& t, QWidget* parent) : QDialog(parent), m_t(t), m_form(t) {
  // The two labels start empty and are filled by the display() call at the end, which also runs
  // after each move of either bar.
  setWindowTitle(McMahonBarsForm::Caption);
  auto* grid = new QGridLayout(this);
  upper = makeScrollBar(this, m_form.upper());
  lower = makeScrollBar(this, m_form.lower());
  upperLabel = new QLabel(this);
  lowerLabel = new QLabel(this);
  grid->addWidget(new QLabel("Upper Bar:", this), 0, 0);
  grid->addWidget(upperLabel, 0, 1);
  grid->addWidget(upper, 1, 0, 1, 2);
  grid->addWidget(new QLabel("Lower Bar:", this), 2, 0);
  grid->addWidget(lowerLabel, 2, 1);
  grid->addWidget(lower, 3, 0, 1, 2);
  grid->addWidget(okCancel(this), 4, 0, 1, 2);
  // The form may settle on a position other than v, so the bars are set again from the form by
  // display() instead of trusting the value just dragged to.
  connect(upper, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setUpper(v);
    display();
  });
  connect(lower, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setLower(v);
    display();
  });
  display();
}

// Copies ranges, positions and texts of both bars from the form, whichever bar was moved, so that
// a change of one bar's limits also becomes visible on the other.
void McMahonBarsDialog::display() {
  // Both bars stay silent during the update. If a bar stands at 5 and its new maximum is 3,
  // setRange() moves it to 3 and would emit valueChanged, which would call the form and display()
  // again halfway through.
  const QSignalBlocker bu(upper), bl(lower);
  // Range before position, for each bar: with an old range of 0 to 5 and a new one of 0 to 9, a
  // position of 7 set first would be clamped to 5.
  upper->setRange(m_form.upper().min, m_form.upper().max);
  upper->setValue(m_form.upper().pos);
  lower->setRange(m_form.lower().min, m_form.lower().max);
  lower->setValue(m_form.lower().pos);
  upperLabel->setText(toQt(m_form.upperText()));
  lowerLabel->setText(toQt(m_form.lowerText()));
}

void McMahonBarsDialog::accept() {
  m_form.accept(m_t);
  QDialog::accept();
}

// ---------------------------------------------------------------- Goto Round

GotoRoundDialog::GotoRoundDialog(Tournament& t, QWidget* parent) : QDialog(parent), m_t(t), m_form(t) {
  // The row number in the list is the form's selection index, so the rows must be added in the
  // order in which rows() returns them.
  setWindowTitle("Goto Round");
  auto* box = new QVBoxLayout(this);
  list = new QListWidget(this);
  for (const std::string& r : m_form.rows()) list->addItem(toQt(r));
  // The preselection happens before currentRowChanged is connected, so it is not reported back to
  // the form it came from.
  list->setCurrentRow(m_form.selected());
  box->addWidget(list);
  box->addWidget(okCancel(this));
  connect(list, &QListWidget::currentRowChanged, this, [this](int row) { m_form.select(row); });
  // The first press of a double click already makes the row current, so the form has the right row
  // when accept() runs.
  connect(list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

void GotoRoundDialog::accept() {
  m_form.accept(m_t);
  QDialog::accept();
}

// ---------------------------------------------------------------- Options

OptionsDialog::OptionsDialog(Tournament& t, QWidget* parent) : QDialog(parent), m_form(t) {
  // The boxes are created through a helper that files them under their resource number, which the
  // handlers and display() then use. Changes are collected in the form, and OK, the only button,
  // passes them on through accept(); closing with Escape skips that.
  setWindowTitle(OptionsForm::Caption);
  auto* box = new QVBoxLayout(this);
  // Creates a box, names it and stores it in m_boxes: add(123, ...) gives the object name "box123"
  // and the entry that box(123) returns. It has to run before m_boxes[...] is used for the same
  // number, since the lookup in display() expects a real box there.
  auto add = [&](int resource, const char* text) {
    auto* c = new QCheckBox(toQt(text), this);
    c->setObjectName(QStringLiteral("box%1").arg(resource));
    m_boxes[resource] = c;
    return c;
  };
  // Shown for information only: the box is disabled and has no handler, but display() still sets
  // its mark from the form.
  add(121, "Change the start score (SMMS) of a player when his strength changes")->setEnabled(false);
  box->addWidget(m_boxes[121]);
  box->addWidget(new QLabel("Default registration:", this));
  auto* reg = new QHBoxLayout;
  reg->addWidget(add(123, "Preliminary"));
  reg->addWidget(add(124, "Final"));
  box->addLayout(reg);
  box->addWidget(add(125, "\"Print checkcard\" for new players"));
  box->addWidget(add(126, "Mix computer and forced pairings in the pairings/result-window"));
  box->addWidget(add(127, "Mark results without a fight in the walllist (with !)"));
  box->addWidget(add(128, "Show algorithm progress window"));
  box->addWidget(add(122, "A new player enters the tournament at the current round"));
  m_boxes[122]->setEnabled(false);
  box->addWidget(add(129, "Print Info-Field in controlllist"));
  box->addWidget(okCancel(this, false));
  // The handlers listen to clicked, not toggled. setChecked() in display() emits toggled but not
  // clicked, so refreshing the boxes cannot start another round of form calls. Qt has already
  // flipped the box at this point, and display() replaces that mark with the form's decision.
  connect(m_boxes[123], &QCheckBox::clicked, this, [this] {
    m_form.clickPreliminary();
    display();
  });
  connect(m_boxes[124], &QCheckBox::clicked, this, [this] {
    m_form.clickFinal();
    display();
  });
  connect(m_boxes[125], &QCheckBox::clicked, this, [this] {
    m_form.toggleCheckcard();
    display();
  });
  connect(m_boxes[126], &QCheckBox::clicked, this, [this] {
    m_form.toggleMix();
    display();
  });
  connect(m_boxes[127], &QCheckBox::clicked, this, [this] {
    m_form.toggleMarkWithoutFight();
    display();
  });
  connect(m_boxes[128], &QCheckBox::clicked, this, [this] {
    m_form.toggleProgressWindow();
    display();
  });
  connect(m_boxes[129], &QCheckBox::clicked, this, [this] {
    m_form.togglePrintInfo();
    display();
  });
  display();
}

// Uses find() so that an unknown number answers nullptr and does not add an empty entry to the
// map, as operator[] would.
QCheckBox* OptionsDialog::box(int resource) const {
  auto it = m_boxes.find(resource);
  return it == m_boxes.end() ? nullptr : it->second;
}

// Sets all boxes after each click, not just the clicked one, because a form call may affect more
// than one flag. Box 122 has no form value behind it and is always shown unchecked.
void OptionsDialog::display() {
  m_boxes[121]->setChecked(m_form.smmsFollowsStrength());
  m_boxes[122]->setChecked(false);
  m_boxes[123]->setChecked(m_form.preliminary());
  m_boxes[124]->setChecked(m_form.isFinal());
  m_boxes[125]->setChecked(m_form.checkcardForNewPlayers());
  m_boxes[126]->setChecked(m_form.mixPairings());
  m_boxes[127]->setChecked(m_form.markWithoutFight());
  m_boxes[128]->setChecked(m_form.showProgressWindow());
  m_boxes[129]->setChecked(m_form.printInfoInControlList());
}

void OptionsDialog::accept() {
  m_form.accept();
  QDialog::accept();
}

// ---------------------------------------------------------------- Calculation of MMS

MmsCalculationDialog::MmsCalculationDialog(Tournament& t, QWidget* parent) : QDialog(parent), m_form(t) {
  // The two boxes work independently. Each click is passed to the form at once, and the box is
  // then set to the form's answer.
  setWindowTitle(MmsCalculationForm::Caption);
  auto* box = new QVBoxLayout(this);
  roundDown = new QCheckBox(toQt(MmsCalculationForm::BoxText), this);
  roundDown->setChecked(m_form.roundDown());
  box->addWidget(roundDown);
  auto* zero = new QCheckBox(toQt(MmsCalculationForm::ZeroBoxText), this);
  zero->setObjectName("notPlayedScoresZero");
  zero->setChecked(m_form.notPlayedScoresZero());
  box->addWidget(zero);
  box->addWidget(okCancel(this, false));
  connect(roundDown, &QCheckBox::clicked, this, [this] {
    m_form.toggle();
    roundDown->setChecked(m_form.roundDown());
  });
  // The box is captured as a local pointer, which stays valid because the dialog owns the widget.
  // Outside this constructor it can be found by its object name.
  connect(zero, &QCheckBox::clicked, this, [this, zero] {
    m_form.toggleZero();
    zero->setChecked(m_form.notPlayedScoresZero());
  });
}

// ---------------------------------------------------------------- countries and clubs

NameListDialog::NameListDialog(Tournament& t, NameListKind kind, MessageSink& messages, TextInput& input,
                               QWidget* parent)
    : QDialog(parent), m_form(t, kind, messages, input) {
  // The form supplies all captions and labels for the chosen kind, so the same dialog serves clubs
  // and countries. The rename, delete and add buttons run their action in the form straight away,
  // and the list is rebuilt afterwards because names, order and selection may have changed.
  setWindowTitle(toQt(m_form.caption()));
  auto* grid = new QGridLayout(this);
  list = new QListWidget(this);
  list->setMinimumSize(220, 260);
  grid->addWidget(new QLabel(toQt(m_form.listLabel()), this), 0, 0);
  grid->addWidget(list, 1, 0, 4, 1);
  auto* rename = new QPushButton(toQt(m_form.renameLabel()), this);
  auto* del = new QPushButton(toQt(m_form.deleteLabel()), this);
  auto* add = new QPushButton(toQt(m_form.addLabel()), this);
  auto* ok = new QPushButton("OK", this);
  rename->setObjectName("rename");
  del->setObjectName("delete");
  add->setObjectName("add");
  // Enter therefore closes the dialog unless another button has the focus.
  ok->setDefault(true);
  grid->addWidget(rename, 1, 1);
  grid->addWidget(del, 2, 1);
  grid->addWidget(add, 3, 1);
  grid->addWidget(ok, 4, 1);
  connect(list, &QListWidget::currentRowChanged, this, [this](int row) { m_form.select(row); });
  dlg::onRowActivated(list, [this](int row) {
    m_form.doubleClick(row);
    display();
  });
  connect(rename, &QPushButton::clicked, this, [this] {
    m_form.renameSelected();
    display();
  });
  connect(del, &QPushButton::clicked, this, [this] {
    m_form.deleteSelected();
    display();
  });
  connect(add, &QPushButton::clicked, this, [this] {
    m_form.addNew();
    display();
  });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  display();
}

// Rebuilds the list and takes the selected row from the form.
void NameListDialog::display() {
  // Without the blocker, clear() would report a changed current row, for example -1, to
  // m_form.select(). The form's selection would be overwritten before setCurrentRow() below could
  // read it.
  const QSignalBlocker b(list);
  list->clear();
  for (const std::string& r : m_form.rows()) list->addItem(toQt(r));
  list->setCurrentRow(m_form.selected());
}

// ---------------------------------------------------------------- placement criteria

PlacementCriteriaDialog::PlacementCriteriaDialog(std::array<int16_t, MaxCriteria>& criteria, QWidget* parent)
    : QDialog(parent), m_criteria(criteria), m_form(criteria) {
  // Entries move by activating a row in either list or with the clear button, and the form alone
  // decides what a row number means. The second button is permanently disabled. The criteria array
  // must outlive the dialog, since accept() passes it to the form again.
  setWindowTitle(PlacementCriteriaForm::Caption);
  auto* grid = new QGridLayout(this);
  left = new QListWidget(this);
  right = new QListWidget(this);
  left->setObjectName("left");
  right->setObjectName("right");
  grid->addWidget(new QLabel(PlacementCriteriaForm::LeftLabel, this), 0, 0);
  grid->addWidget(new QLabel(PlacementCriteriaForm::RightLabel, this), 0, 1);
  grid->addWidget(left, 1, 0);
  grid->addWidget(right, 1, 1);
  auto* clear = new QPushButton(PlacementCriteriaForm::ClearButton, this);
  auto* additional = new QPushButton(PlacementCriteriaForm::AdditionalButton, this);
  additional->setEnabled(false);
  grid->addWidget(clear, 2, 0);
  grid->addWidget(additional, 2, 1);
  grid->addWidget(okCancel(this), 3, 0, 1, 2);
  dlg::onRowActivated(left, [this](int row) {
    m_form.doubleClickLeft(row);
    display();
  });
  dlg::onRowActivated(right, [this](int row) {
    m_form.doubleClickRight(row);
    display();
  });
  connect(clear, &QPushButton::clicked, this, [this] {
    m_form.clear();
    display();
  });
  display();
}

// Refills both lists together, because an activated row on one side can change the other side too.
// The order of the entries must stay that of the form: the row numbers go back to it as they are.
void PlacementCriteriaDialog::display() {
  left->clear();
  right->clear();
  for (const std::string& e : m_form.leftEntries()) left->addItem(toQt(e));
  for (const std::string& e : m_form.rightEntries()) right->addItem(toQt(e));
}

void PlacementCriteriaDialog::accept() {
  m_form.accept(m_criteria);
  QDialog::accept();
}

// ---------------------------------------------------------------- checks

CheckPairingDialog::CheckPairingDialog(Tournament& t, QWidget* parent) : QDialog(parent), m_form(t) {
  // The round number in the title is read once, when the dialog is built. The list below depends
  // on the limit settings and is filled again whenever the bar or the box changes.
  setWindowTitle(QStringLiteral("Check pairing of round %1").arg(t.currentRound));
  auto* grid = new QGridLayout(this);
  list = new QListWidget(this);
  list->setMinimumSize(520, 260);
  ignore = new QCheckBox("Ignore MMS-Difference below:", this);
  limit = new QScrollBar(Qt::Horizontal, this);
  limit->setRange(CheckPairingForm::MinPosition, CheckPairingForm::MaxPosition);
  limit->setPageStep(10);
  dlg::keyboardScrollBar(limit);
  limitLabel = new QLabel(this);
  grid->addWidget(new QLabel(CheckPairingForm::Heading, this), 0, 0, 1, 3);
  grid->addWidget(list, 1, 0, 1, 3);
  grid->addWidget(ignore, 2, 0);
  grid->addWidget(limitLabel, 2, 1);
  grid->addWidget(limit, 2, 2);
  grid->addWidget(okCancel(this, false), 3, 0, 1, 3);
  connect(limit, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setScrollPosition(v);
    display();
  });
  connect(ignore, &QCheckBox::clicked, this, [this] {
    m_form.toggleIgnore();
    display();
  });
  display();
}

void CheckPairingDialog::display() {
  // Setting the bar would otherwise emit valueChanged and run display() a second time from inside
  // itself, for instance at the first call, when the form's position differs from the bar's
  // starting value.
  const QSignalBlocker b(limit);
  limit->setValue(m_form.scrollPosition());
  ignore->setChecked(m_form.ignoreChecked());
  limitLabel->setText(toQt(m_form.limitText()));
  // The lines are fetched anew each time, after the form has taken the changed limit or box; the
  // old list is not filtered.
  list->clear();
  for (const std::string& l : m_form.lines()) list->addItem(toQt(l));
}

// A plain read-only list with OK. The lines are copied into the list here, so the vector need not
// outlive the constructor.
MessageListDialog::MessageListDialog(const QString& caption, const QString& heading,
                                     const std::vector<std::string>& lines, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(caption);
  auto* box = new QVBoxLayout(this);
  list = new QListWidget(this);
  list->setMinimumSize(520, 260);
  for (const std::string& l : lines) list->addItem(toQt(l));
  box->addWidget(new QLabel(heading, this));
  box->addWidget(list);
  box->addWidget(okCancel(this, false));
}

// ---------------------------------------------------------------- export walllist

ExportWalllistDialog::ExportWalllistDialog(Tournament& t, QWidget* parent) : QDialog(parent), m_form(t) {
  // Both boxes are set from the form after a click on either, so the form decides how the two
  // choices combine.
  setWindowTitle("Export walllist");
  auto* box = new QVBoxLayout(this);
  tabs = new QCheckBox("Use tabs", this);
  blanks = new QCheckBox("Use blanks", this);
  box->addWidget(tabs);
  box->addWidget(blanks);
  box->addWidget(okCancel(this));
  connect(tabs, &QCheckBox::clicked, this, [this] {
    m_form.clickUseTabs();
    display();
  });
  connect(blanks, &QCheckBox::clicked, this, [this] {
    m_form.clickUseBlanks();
    display();
  });
  display();
}

void ExportWalllistDialog::display() {
  tabs->setChecked(m_form.useTabs());
  blanks->setChecked(m_form.useBlanks());
}

// ok() must run before the dialog ends, because the command handler starts the export directly
// after exec() has returned Accepted.
void ExportWalllistDialog::accept() {
  m_form.ok();
  QDialog::accept();
}

// ---------------------------------------------------------------- the commands

void addParameterDialogs(CommandDialogs& r) {
  // The handlers dereference frame.tournament() without asking, so they may only be run while a
  // tournament exists; QtDialogHost::runCommandDialog() makes sure of that. Each dialog lives on
  // the stack for the duration of its modal exec().
  r.add(Cmd::ExportWalllist, [](MainFrame& frame, QWidget* parent) {
    Tournament& t = *frame.tournament();
    ExportWalllistDialog d(t, parent);
    // The export, with its file chooser and messages, starts only after OK; Cancel writes nothing.
    if (d.exec() == QDialog::Accepted) runExport(Cmd::ExportWalllist, t, frame.fileChooser(), frame.messages());
  });
  r.add(Cmd::PlacementCriteria, [](MainFrame& frame, QWidget* parent) {
    // The dialog gets a reference to the array inside the tournament, so OK changes the
    // tournament's criteria directly.
    PlacementCriteriaDialog(frame.tournament()->placementCriteria, parent).exec();
  });
  r.add(Cmd::McMahonBars,
        [](MainFrame& frame, QWidget* parent) { McMahonBarsDialog(*frame.tournament(), parent).exec(); });
  r.add(Cmd::NumberOfRounds, [](MainFrame& frame, QWidget* parent) {
    NumberOfRoundsDialog(*frame.tournament(), frame.messages(), parent).exec();
  });
  r.add(Cmd::MmsCalculation,
        [](MainFrame& frame, QWidget* parent) { MmsCalculationDialog(*frame.tournament(), parent).exec(); });
  r.add(Cmd::OtherOptions,
        [](MainFrame& frame, QWidget* parent) { OptionsDialog(*frame.tournament(), parent).exec(); });
  r.add(Cmd::Clubs, [](MainFrame& frame, QWidget* parent) {
    NameListDialog(*frame.tournament(), NameListKind::Clubs, frame.messages(), frame.textInput(), parent).exec();
  });
  r.add(Cmd::Countries, [](MainFrame& frame, QWidget* parent) {
    NameListDialog(*frame.tournament(), NameListKind::Countries, frame.messages(), frame.textInput(), parent).exec();
  });
  r.add(Cmd::GotoRound, [](MainFrame& frame, QWidget* parent) { GotoRoundDialog(*frame.tournament(), parent).exec(); });
  r.add(Cmd::MakePairing, [](MainFrame& frame, QWidget* parent) {
    MakePairingDialog(*frame.tournament(), frame.messages(), parent).exec();
  });
  r.add(Cmd::CheckPairing,
        [](MainFrame& frame, QWidget* parent) { CheckPairingDialog(*frame.tournament(), parent).exec(); });
  r.add(Cmd::CheckResults, [](MainFrame& frame, QWidget* parent) {
    // The results are checked once, before the dialog opens, and the list does not change while it
    // is shown.
    const auto lines = checkResultsLines(*frame.tournament());
    MessageListDialog("Check Results", CheckResultsHeading, lines, parent).exec();
  });
}

// ---------------------------------------------------------------- the host

bool QtDialogHost::available(Cmd c) const {
  // "New Tournament" has an entry of its own (runNewTournament): it fills a form before any tournament exists.
  return c == Cmd::NewTournament || commandDialogs().has(c);
}

// Installs the function with which the pairing dialog shows a player. The lambda captures nothing
// and gets frame and owner with each call, so it does not depend on this host staying alive.
QtDialogHost::QtDialogHost(QWidget* parent) : m_parent(parent) {
  // "Pairing:" opens the players through the player dialog.
  setPairingPlayerViewer(
      [](int index, MainFrame& frame, QWidget* owner) { return openPlayerDialog(index, frame, owner); });
}

// The answer says whether a player dialog is registered, not whether one was shown: for an index
// outside the table openPlayerDialog() shows nothing, and this still returns true.
bool QtDialogHost::openPlayer(int index, MainFrame& frame) {
  if (!commandDialogs().has(Cmd::ViewChangePlayer)) return false;
  openPlayerDialog(index, frame, m_parent);
  return true;
}

// Follows the same rule as openPlayer(): false means that no pairing dialog is registered, true
// that the request was passed on.
bool QtDialogHost::openPairing(int k, MainFrame& frame) {
  if (!commandDialogs().has(Cmd::PairingResults)) return false;
  openPairingDialog(k, frame, m_parent);
  return true;
}

// Only true means that the form is complete. After false the caller should disregard it, as the
// number of rounds may already have followed the bar.
bool QtDialogHost::runNewTournament(NewTournamentForm& form) {
  NewTournamentDialog d(form, m_parent);
  return d.exec() == QDialog::Accepted;
}

bool QtDialogHost::runCommandDialog(Cmd c, MainFrame& frame) {
  // The after-effects follow whether the dialog ended with OK or Cancel, so its answer does not matter here.
  if (frame.tournament()) commandDialogs().run(c, frame, m_parent);
  // Also true when no tournament is open; in that case no handler was run and nothing was shown.
  return true;
}

}  // namespace talvoren
