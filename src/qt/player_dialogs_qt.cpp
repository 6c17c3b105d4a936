/*
 * Puts the player forms on screen as modal Qt dialogs. The form objects hold the strings, marks
 * and rules, and the widgets show them; typed text reaches a form when a saving action or a check
 * button converts it, while most other clicks go to the form at once. A saving action takes the
 * fields, lets the form act, then either shows the new state or keeps the typed text and focuses
 * the refused field. The entry points at the end build a FramePlayerDialogs around one dialog,
 * which supplies printing, messages and text input from the main frame.
 */
#include "player_dialogs_qt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "command_dialogs.h"
#include "dlg_common.h"
#include "dlg_players.h"
#include "qt_text.h"
#include "shell/file_commands.h"

namespace talvoren {

namespace {

QLineEdit* lineEdit(QWidget* parent, std::size_t maxChars, const char* name) {
  auto* e = new QLineEdit(parent);
  e->setMaxLength(static_cast<int>(maxChars));
  e->setObjectName(name);
  return e;
}

QComboBox* nameCombo(QWidget* parent, std::size_t maxChars, const char* name) {
  auto* c = new QComboBox(parent);
  // The combo has no line edit until it is editable, so this must come before the length limit and
  // the completer are set.
  c->setEditable(true);
  // With Qt's default policy, Enter in the field would append the typed text to the drop-down as
  // an entry the tournament's list does not have.
  c->setInsertPolicy(QComboBox::NoInsert);
  c->lineEdit()->setMaxLength(static_cast<int>(maxChars));
  c->setMinimumWidth(180);
  c->setObjectName(name);
  // The list may offer its entries, never change what was typed: no inline completion (typing "Amsterdam"
  // would store "Amsterdam Noord") and no case-folded match ("poland" would become "Poland"). What was typed
  // is what CheckCountry and CheckClub see.
  auto* completer = new QCompleter(c->model(), c);
  completer->setCompletionMode(QCompleter::PopupCompletion);
  completer->setCaseSensitivity(Qt::CaseSensitive);
  c->setCompleter(completer);
  return c;
}

/// Refills a drop-down list from the tournament's list, selects the entry spelled `text` exactly (none when there
/// is no such entry) and shows `text` in its field.
void fillCombo(QComboBox* c, const std::vector<std::string>& rows, const std::string& text) {
  // Clearing and refilling changes the current index several times; the blocker keeps those steps
  // from being signalled as picks.
  const QSignalBlocker b(c);
  c->clear();
  int selected = -1;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    c->addItem(toQt(rows[k]));
    // The comparison is byte for byte and the first match wins. With rows "France" and "Poland",
    // the text "Poland" selects index 1, while "poland" selects nothing and is still shown as
    // typed.
    if (selected < 0 && rows[k] == text) selected = static_cast<int>(k);
  }
  // The index must be set before the text, because changing it overwrites the edit field. It is
  // set even when it is -1, since the first item added to an empty combo becomes current by
  // itself.
  c->setCurrentIndex(selected);
  c->setEditText(toQt(text));
}

// Shows a state without emitting toggled. The dialogs react to clicked, which setChecked does not
// emit, so redrawing a box cannot run its handler.
void setBox(QCheckBox* box, bool on) {
  const QSignalBlocker b(box);
  box->setChecked(on);
}

/// Builds the shared fields into `grid` from row `row` on; answers the next free row. The two check buttons
/// go into column 2 of the country and club rows.
int addFields(QDialog* d, QGridLayout* grid, int row, PlayerFields& f, QPushButton* checkCountry,
              QPushButton* checkClub) {
  f.surname = lineEdit(d, SurnameSize, "surname");
  f.firstName = lineEdit(d, FirstNameSize, "firstName");
  f.country = nameCombo(d, CountryNameSize, "country");
  f.club = nameCombo(d, ClubNameSize, "club");
  f.strength = lineEdit(d, StrengthFieldSize, "strength");
  f.rating = lineEdit(d, RatingFieldSize, "rating");
  f.info = lineEdit(d, InfoSize, "info");
  f.surname->setMinimumWidth(260);
  f.info->setMinimumWidth(320);
  // The seven fields take one row apiece and the boxes the next. Starting at row 1, Country lands
  // in row 3, Club in row 4, Info in row 7 and the boxes in row 8, so the caller gets 9 back.
  const std::pair<const char*, QWidget*> rows[] = {
      {"Surname:", f.surname},   {"First name:", f.firstName}, {"Country:", f.country}, {"Club:", f.club},
      {"Strength:", f.strength}, {"Rating:", f.rating},        {"Info:", f.info}};
  for (const auto& [label, w] : rows) {
    grid->addWidget(new QLabel(label, d), row, 0);
    grid->addWidget(w, row, 1);
    if (w == f.country) grid->addWidget(checkCountry, row, 2);
    if (w == f.club) grid->addWidget(checkClub, row, 2);
    ++row;
  }
  // Preliminary and Final are ordinary check boxes without a button group. The click handlers of
  // both player dialogs keep exactly one of them ticked.
  f.preliminary = new QCheckBox("Preliminary", d);
  f.finalBox = new QCheckBox("Final", d);
  f.joker = new QCheckBox("Joker", d);
  f.asianName = new QCheckBox("Asian Name", d);
  f.preliminary->setObjectName("preliminary");
  f.finalBox->setObjectName("final");
  f.joker->setObjectName("joker");
  f.asianName->setObjectName("asianName");
  auto* boxes = new QHBoxLayout;
  for (QCheckBox* b : {f.preliminary, f.finalBox, f.joker, f.asianName}) boxes->addWidget(b);
  boxes->addStretch();
  grid->addLayout(boxes, row++, 0, 1, 3);
  // Tab goes down the form as it is laid out: each field, the check button beside it, then the boxes.
  const QWidget* order[] = {f.surname, f.firstName, f.country,  checkCountry, f.club,     checkClub,
                            f.strength, f.rating,   f.info,     f.preliminary, f.finalBox, f.joker,
                            f.asianName};
  // The callers create the check buttons before the fields, so Qt's creation order would send Tab
  // to them first. The 13 widgets are chained in 12 pairs, and a widget added to the form needs
  // its place in this array.
  for (std::size_t k = 0; k + 1 < std::size(order); ++k)
    QWidget::setTabOrder(const_cast<QWidget*>(order[k]), const_cast<QWidget*>(order[k + 1]));
  return row;
}

/// Puts the cursor into the field a refusal was about, its text selected for typing over.
void focusField(const PlayerFields& f, PlayerField which) {
  QLineEdit* edit = nullptr;
  switch (which) {
    case PlayerField::Surname:
      edit = f.surname;
      break;
    case PlayerField::FirstName:
      edit = f.firstName;
      break;
    case PlayerField::Country:
      // A combo's text is selected through its inner line edit, which exists because nameCombo
      // makes the combo editable.
      edit = f.country->lineEdit();
      break;
    case PlayerField::Club:
      edit = f.club->lineEdit();
      break;
    case PlayerField::StrengthField:
      edit = f.strength;
      break;
    case PlayerField::Rating:
      edit = f.rating;
      break;
    case PlayerField::Info:
      edit = f.info;
      break;
    case PlayerField::None:
      // Without a field to point at, the focus stays where it is; returning here also keeps the
      // null edit from being used below.
      return;
  }
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

// A QPushButton in a dialog is auto-default unless told otherwise and would take over Enter while
// focused. Switching that off leaves Enter to the dialog's default button.
QPushButton* button(QWidget* parent, const char* text, const char* name) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

// Both player dialogs use this as their initial runPlayingInRounds. Closing with Cancel or Escape
// gives false, which tells the caller not to take over the chosen rounds.
bool runRoundsModally(PlayingInRoundsForm& form, QWidget* parent) {
  PlayingInRoundsDialog d(form, parent);
  return d.exec() == QDialog::Accepted;
}

}  // namespace

// Converts typed text for storing and deals with the user where that does not work directly. A
// clean conversion returns silently, one with a note needs the user's Yes, and a failed one shows
// the problem. On nullopt the user has already been told, so callers just stop and leave the field
// as typed.
std::optional<std::string> typedText(MessageSink& messages, const QString& text, const QString& fieldName) {
  const TypedText typed = convertTypedText(text.toStdString());
  if (typed.ok() && typed.note.empty()) return typed.text;
  // The message itself may hold the character; the box shows the nearest Windows-1252 can of it (the code
  // point names it exactly).
  auto forTheBox = [](const QString& message) { return utf8ToNearestCp1252(message.toStdString(), "?").text; };
  if (typed.ok()) {
    // An answer other than Yes counts as a refusal, so changed letters are not stored without
    // consent.
    if (messages.show(forTheBox(typedTextOffer(typed, fieldName)), "Nearest letters", Buttons::YesNo) == Answer::Yes)
      return typed.text;
    return std::nullopt;
  }
  messages.show(forTheBox(typedTextProblem(typed, fieldName)), "Your Error", Buttons::Ok);
  return std::nullopt;
}

namespace {

/// Copies the shared fields into the form's strings; false after the first field that cannot be stored.
template <typename Form>
bool takeSharedFields(MessageSink& messages, const PlayerFields& f, Form& form) {
  // The order of this array, of the names below and of the PlayerField enumerators must agree,
  // because one counter indexes them all. If the club cannot be stored, k is 3, which gives the
  // name "Club" and must also be the value of PlayerField::Club.
  const std::pair<QString, std::string*> texts[] = {{f.surname->text(), &form.surname},
                                                    {f.firstName->text(), &form.firstName},
                                                    {f.country->currentText(), &form.country},
                                                    {f.club->currentText(), &form.club},
                                                    {f.strength->text(), &form.strength},
                                                    {f.rating->text(), &form.rating},
                                                    {f.info->text(), &form.info}};
  const char* names[] = {"Surname", "First name", "Country", "Club", "Strength", "Rating", "Info"};
  std::size_t k = 0;
  for (const auto& [text, target] : texts) {
    auto bytes = typedText(messages, text, names[k]);
    if (!bytes) {
      // The fields before this one are already written to the form and stay there, while the
      // widgets are untouched. Callers must therefore not go on to save after false.
      focusField(f, static_cast<PlayerField>(k));
      return false;
    }
    *target = *bytes;
    ++k;
  }
  // These two boxes are read here because they have no click handler. Preliminary and Final are
  // missing on purpose of the flow: their handlers pass them to the form on the click itself.
  form.joker = f.joker->isChecked();
  form.asianName = f.asianName->isChecked();
  return true;
}

// Serves both player forms, which share these member names. It overwrites whatever is in the
// fields, so it belongs after the typed text has been taken or when it is to be dropped.
template <typename Form>
void showSharedFields(const PlayerFields& f, const Form& form, const Tournament& t) {
  f.surname->setText(toQt(form.surname));
  f.firstName->setText(toQt(form.firstName));
  fillCombo(f.country, t.countries, form.country);
  fillCombo(f.club, t.clubs, form.club);
  f.strength->setText(toQt(form.strength));
  f.rating->setText(toQt(form.rating));
  f.info->setText(toQt(form.info));
  setBox(f.joker, form.joker);
  setBox(f.asianName, form.asianName);
}

}  // namespace

// ---------------------------------------------------------------- Playing in rounds...

PlayingInRoundsDialog::PlayingInRoundsDialog(PlayingInRoundsForm& form, QWidget* parent)
    : QDialog(parent), m_form(form) {
  setWindowTitle(PlayingInRoundsForm::Caption);
  auto* grid = new QGridLayout(this);
  player = new QLabel(toQt(form.label()), this);
  playing = new QListWidget(this);
  notPlaying = new QListWidget(this);
  playing->setObjectName("playing");
  notPlaying->setObjectName("notPlaying");
  playing->setMinimumSize(120, 240);
  notPlaying->setMinimumSize(120, 240);
  grid->addWidget(new QLabel(PlayingInRoundsForm::PlayerLabel, this), 0, 0);
  grid->addWidget(player, 0, 1);
  grid->addWidget(new QLabel(PlayingInRoundsForm::PlayingLabel, this), 1, 0);
  grid->addWidget(new QLabel(PlayingInRoundsForm::NotPlayingLabel, this), 1, 1);
  grid->addWidget(playing, 2, 0);
  grid->addWidget(notPlaying, 2, 1);
  grid->addWidget(dlg::okCancel(this), 3, 0, 1, 2);
  // A selection only clears the other list's: refilling the list under the mouse would turn the second click of
  // a double click into a new press.
  connect(playing, &QListWidget::currentRowChanged, this, [this](int row) {
    // Qt reports row -1 when the list has no current item, so the form's select methods must
    // accept that as well.
    m_form.selectPlaying(row);
    dlg::selectRow(notPlaying, m_form.selectedNotPlaying());
  });
  connect(notPlaying, &QListWidget::currentRowChanged, this, [this](int row) {
    m_form.selectNotPlaying(row);
    dlg::selectRow(playing, m_form.selectedPlaying());
  });
  dlg::onRowActivated(playing, [this](int row) {
    // Activating a row goes through the form and then refills both lists, since the rows
    // themselves may differ afterwards, not just the selection.
    m_form.doubleClickPlaying(row);
    display();
  });
  dlg::onRowActivated(notPlaying, [this](int row) {
    m_form.doubleClickNotPlaying(row);
    display();
  });
  display();
}

// Rows and selections are read back from the form, so the widgets hold no choice of their own that
// could drift from it.
void PlayingInRoundsDialog::display() {
  dlg::fillList(playing, m_form.playingRows(), m_form.selectedPlaying());
  dlg::fillList(notPlaying, m_form.notPlayingRows(), m_form.selectedNotPlaying());
}

// ---------------------------------------------------------------- Flags and Rounds of...

FlagsAndRoundsDialog::FlagsAndRoundsDialog(FlagsAndRoundsForm& form, QWidget* parent) : QDialog(parent), m_form(form) {
  setWindowTitle(toQt(form.caption()));
  auto* grid = new QGridLayout(this);
  topBar = new QCheckBox(FlagsAndRoundsForm::TopBarLabel, this);
  bottomBar = new QCheckBox(FlagsAndRoundsForm::BottomBarLabel, this);
  superBar = new QCheckBox(FlagsAndRoundsForm::SuperBarLabel, this);
  smmsFixed = new QCheckBox(FlagsAndRoundsForm::SmmsFixedLabel, this);
  // The two bar boxes are for display: they have no click handler, and display() sets them from
  // the form.
  topBar->setEnabled(false);
  bottomBar->setEnabled(false);
  superBar->setObjectName("superBar");
  smmsFixed->setObjectName("smmsFixed");
  int row = 0;
  for (QCheckBox* b : {topBar, bottomBar, superBar, smmsFixed}) grid->addWidget(b, row++, 0, 1, 3);

  rounds = new QListWidget(this);
  rounds->setObjectName("rounds");
  rounds->setMaximumWidth(60);
  grid->addWidget(new QLabel("Round:", this), row, 0);
  // The four boxes used rows 0 to 3, so row is 4 here. The list spans rows 5 to 10 beside the six
  // data lines, the counters follow in rows 11 to 14, the drawings in 15 and OK in 16. Adding a
  // data line means changing the span and the step of 7 together.
  grid->addWidget(rounds, row + 1, 0, 6, 1);
  const char* dataLabels[] = {
      "Player's color:", "Opponent:", "Handicap:", "Result:", "Was a forced pairing:", "Board:"};
  for (int k = 0; k < 6; ++k) {
    roundData[static_cast<std::size_t>(k)] = new QLabel(this);
    roundData[static_cast<std::size_t>(k)]->setMinimumWidth(240);
    grid->addWidget(new QLabel(dataLabels[k], this), row + 1 + k, 1);
    grid->addWidget(roundData[static_cast<std::size_t>(k)], row + 1 + k, 2);
  }
  row += 7;
  const char* counterLabels[] = {"#Black:", "#White:", "#Handicap Black:", "#Handicap White:"};
  for (int k = 0; k < 4; ++k) {
    counters[static_cast<std::size_t>(k)] = new QLabel(this);
    grid->addWidget(new QLabel(counterLabels[k], this), row + k, 1);
    grid->addWidget(counters[static_cast<std::size_t>(k)], row + k, 2);
  }
  row += 4;
  drawings = new QLabel(this);
  drawings->setWordWrap(true);
  grid->addWidget(new QLabel("Drawings up/down:", this), row, 0, 1, 2);
  grid->addWidget(drawings, row, 2);
  grid->addWidget(dlg::okOnly(this), row + 1, 0, 1, 3);

  connect(superBar, &QCheckBox::clicked, this, [this] {
    // The box has already toggled itself when clicked arrives. Redrawing afterwards makes it show
    // the form's state, even if that differs from the click.
    m_form.clickSuperBar();
    display();
  });
  connect(smmsFixed, &QCheckBox::clicked, this, [this] {
    m_form.clickSmmsFixed();
    display();
  });
  connect(rounds, &QListWidget::currentRowChanged, this, [this](int r) {
    // List rows count from 0 and rounds from 1, so row 2 selects round 3. With no current row, r
    // is -1 and the form receives round 0.
    m_form.selectRound(r + 1);
    display();
  });
  dlg::fillList(rounds, m_form.roundRows(), m_form.selectedRound() - 1);
  display();
}

void FlagsAndRoundsDialog::display() {
  setBox(topBar, m_form.topBar());
  setBox(bottomBar, m_form.bottomBar());
  setBox(superBar, m_form.superBar());
  setBox(smmsFixed, m_form.smmsFixed());
  const RoundDataView v = m_form.roundData();
  // The order must follow dataLabels in the constructor, because text and caption are matched by
  // position alone. The array also has to be as long as roundData, whose size bounds the loop.
  const std::string* texts[] = {&v.colour, &v.opponent, &v.handicap, &v.result, &v.forced, &v.board};
  for (std::size_t k = 0; k < roundData.size(); ++k) roundData[k]->setText(toQt(*texts[k]));
  const ColourCounts c = m_form.counts();
  // Same rule as above: the values stand in the order of counterLabels.
  const int values[] = {c.black, c.white, c.handicapBlack, c.handicapWhite};
  for (std::size_t k = 0; k < counters.size(); ++k) counters[k]->setNum(values[k]);
  drawings->setText(toQt(m_form.drawingsUpDown()));
}

// The form takes over its changes before the dialog closes, so they are in place when exec()
// returns to the caller.
void FlagsAndRoundsDialog::accept() {
  m_form.accept();
  QDialog::accept();
}

// ---------------------------------------------------------------- Enter new player

NewPlayerDialog::NewPlayerDialog(Tournament& t, MessageSink& messages, CheckcardPrinter& printer, QWidget* parent)
    : QDialog(parent), m_t(t), m_messages(messages), m_printer(printer), m_form(t) {
  setWindowTitle("Enter new player");
  // The round chooser is called through this member, so it can be exchanged without touching the
  // button's handler.
  runPlayingInRounds = [this](PlayingInRoundsForm& f) { return runRoundsModally(f, this); };
  auto* grid = new QGridLayout(this);
  number = new QLabel(this);
  number->setObjectName("number");
  grid->addWidget(new QLabel("Number:", this), 0, 0);
  grid->addWidget(number, 0, 1);
  checkCountry = button(this, "Check &Country", "checkCountry");
  checkClub = button(this, "Check C&lub", "checkClub");
  // The number occupies row 0, so the fields start at 1 and this returns 9: the checkcard box and
  // the rounds button share row 9, and the bottom buttons go into row 10.
  int row = addFields(this, grid, 1, fields, checkCountry, checkClub);
  printCheckcard = new QCheckBox("Print Checkcard", this);
  printCheckcard->setObjectName("printCheckcard");
  playingInRounds = button(this, "Playing in rounds...", "playingInRounds");
  grid->addWidget(printCheckcard, row, 0, 1, 2);
  grid->addWidget(playingInRounds, row++, 2);

  ok = button(this, "OK", "ok");
  newPlayer = new QPushButton("New Player", this);
  newPlayer->setObjectName("newPlayer");
  newPlayer->setDefault(true);  // Enter adds the player and keeps the dialog open
  auto* cancel = button(this, "Cancel", "cancel");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {ok, newPlayer, cancel}) buttons->addWidget(b);
  grid->addLayout(buttons, row, 0, 1, 3);

  connect(ok, &QPushButton::clicked, this, &NewPlayerDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(newPlayer, &QPushButton::clicked, this, [this] { addPlayer(); });
  connect(fields.preliminary, &QCheckBox::clicked, this, [this] {
    // Clicking a box that is already ticked would untick it, so both boxes are set explicitly
    // after the form has been told.
    m_form.choosePreliminary(m_t);
    setBox(fields.preliminary, true);
    setBox(fields.finalBox, false);
  });
  connect(fields.finalBox, &QCheckBox::clicked, this, [this] {
    m_form.chooseFinal(m_t);
    setBox(fields.preliminary, false);
    setBox(fields.finalBox, true);
  });
  connect(printCheckcard, &QCheckBox::clicked, this, [this] {
    // The function decides from the present state and the printer whether the mark changes; the
    // box then shows its answer rather than the raw click.
    m_print = clickPrintCheckcard(m_print, m_printer);
    setBox(printCheckcard, m_print);
  });
  connect(checkCountry, &QPushButton::clicked, this, [this] {
    auto text = typedText(m_messages, fields.country->currentText(), "Country");
    if (!text) return;
    // The check reads and may rewrite the form's string, so the typed text has to be stored there
    // first. Afterwards the drop-down is refilled from the tournament, with the form's spelling in
    // the field.
    m_form.country = *text;
    // The namespace is spelled out because the member button of the same name hides the function
    // here.
    talvoren::checkCountry(m_t, m_form.country, PlayerDialog::EnterNew, m_messages);
    fillCombo(fields.country, m_t.countries, m_form.country);
  });
  connect(checkClub, &QPushButton::clicked, this, [this] {
    auto text = typedText(m_messages, fields.club->currentText(), "Club");
    if (!text) return;
    m_form.club = *text;
    talvoren::checkClub(m_t, m_form.club, m_messages);
    fillCombo(fields.club, m_t.clubs, m_form.club);
  });
  connect(playingInRounds, &QPushButton::clicked, this, [this] {
    // The form works on what it was given, and its codes are applied to the new player after OK;
    // Cancel leaves the participation as it was.
    PlayingInRoundsForm rounds("", m_form.participation());
    if (runPlayingInRounds(rounds)) applyParticipation(m_form, rounds.codes());
  });

  // This must precede display(), which copies m_print into the box.
  m_print = newPlayerPrintsCheckcard(t, printer);
  display();
  fields.surname->setFocus();
}

void NewPlayerDialog::display() {
  number->setNum(static_cast<int>(m_form.number));
  showSharedFields(fields, m_form, m_t);
  setBox(fields.preliminary, m_form.preliminary());
  setBox(fields.finalBox, !m_form.preliminary());
  setBox(printCheckcard, m_print);
}

bool NewPlayerDialog::takeFields() { return takeSharedFields(m_messages, fields, m_form); }

// Takes the fields, adds the player and prepares the dialog for the next one. False means that
// nothing was added and the dialog still holds the input, which accept() relies on to stay open.
bool NewPlayerDialog::addPlayer() {
  if (!takeFields()) return false;
  // A negative index reports a refusal; the form's refusedField then says where the cursor should
  // go.
  const int index = addNewPlayer(m_form, m_t, m_messages, m_print, m_printer);
  if (index < 0) {
    // Everything typed stays; the checks may have put an entry's spelling into the country or club field.
    fillCombo(fields.country, m_t.countries, m_form.country);
    fillCombo(fields.club, m_t.clubs, m_form.club);
    focusField(fields, m_form.refusedField);
    return false;
  }
  ++m_added;
  // The form is prepared after the player has been added, so it sees the tournament with that
  // player in it. display() has to follow, or the fields would keep the previous player's text.
  m_form.prepareNext(m_t);
  // The checkcard mark is worked out afresh from the tournament and the printer instead of being
  // carried over from the last player.
  m_print = newPlayerPrintsCheckcard(m_t, m_printer);
  display();
  fields.surname->setFocus();
  return true;
}

// OK adds the player in the fields and closes if that succeeded. Players added earlier with "New
// Player" are already in the tournament, so leaving with Cancel does not take them back.
void NewPlayerDialog::accept() {
  if (addPlayer()) QDialog::accept();
}

// ---------------------------------------------------------------- View and change player-data

ViewPlayerDialog::ViewPlayerDialog(Tournament& t, int k, MessageSink& messages, TextInput& input,
                                   CheckcardPrinter& printer, QWidget* parent)
    : QDialog(parent), m_form(t, k, messages, input, printer), m_messages(messages) {
  setWindowTitle(ViewPlayerForm::Caption);
  runPlayingInRounds = [this](PlayingInRoundsForm& f) { return runRoundsModally(f, this); };
  // How this dialog was closed is not passed on; the handler of "More..." refreshes the display in
  // either case.
  runFlagsAndRounds = [this](FlagsAndRoundsForm& f) { FlagsAndRoundsDialog(f, this).exec(); };
  auto* grid = new QGridLayout(this);
  number = new QLabel(this);
  number->setObjectName("number");
  change = button(this, "Change", "change");
  change->setEnabled(false);
  grid->addWidget(new QLabel("Number:", this), 0, 0);
  grid->addWidget(number, 0, 1);
  grid->addWidget(change, 0, 2);
  checkCountry = button(this, "Check &Country", "checkCountry");
  checkClub = button(this, "Check C&lub", "checkClub");
  int row = addFields(this, grid, 1, fields, checkCountry, checkClub);
  currentPlace = new QLabel(this);
  currentPlace->setObjectName("currentPlace");
  smms = new QLabel(this);
  smms->setObjectName("smms");
  changeSmms = button(this, "Change SMMS", "changeSmms");
  grid->addWidget(new QLabel("Current place:", this), row, 0);
  grid->addWidget(currentPlace, row++, 1);
  grid->addWidget(new QLabel("SMMS:", this), row, 0);
  grid->addWidget(smms, row, 1);
  grid->addWidget(changeSmms, row++, 2);

  ok = new QPushButton("OK", this);
  ok->setObjectName("ok");
  ok->setDefault(true);
  auto* cancel = button(this, "Cancel", "cancel");
  next = button(this, "Next", "next");
  previous = button(this, "Previous", "previous");
  playingInRounds = button(this, "Playing in rounds...", "playingInRounds");
  more = button(this, "More...", "more");
  printCheckcard = button(this, "Print Checkcard", "printCheckcard");
  deletePlayer = button(this, "Delete Player", "deletePlayer");
  auto* buttons = new QGridLayout;
  QPushButton* order[] = {ok, cancel, next, previous, playingInRounds, more, printCheckcard, deletePlayer};
  // Eight buttons fill two rows of four: "Playing in rounds..." has i = 4 and starts the second
  // row, "Delete Player" has i = 7 and ends it. The withdraw button then takes row 2.
  for (int i = 0; i < 8; ++i) buttons->addWidget(order[i], i / 4, i % 4);
  withdraw = button(this, "Withdraw from round ...", "withdraw");
  buttons->addWidget(withdraw, 2, 0, 1, 2);
  grid->addLayout(buttons, row, 0, 1, 3);
  // The button's state is set once, here; its handler asks the form again before printing.
  printCheckcard->setEnabled(m_form.canPrintCheckcard());

  connect(ok, &QPushButton::clicked, this, &ViewPlayerDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The current player's fields are saved before the form moves on. If a field cannot be stored or
  // the form refuses, the dialog stays on this player.
  connect(next, &QPushButton::clicked, this, [this] { saveThen([this] { return m_form.pressNext(); }); });
  connect(previous, &QPushButton::clicked, this, [this] { saveThen([this] { return m_form.pressPrevious(); }); });
  connect(printCheckcard, &QPushButton::clicked, this, [this] {
    if (m_form.canPrintCheckcard()) saveThen([this] { return m_form.pressPrintCheckcard(); });
  });
  connect(deletePlayer, &QPushButton::clicked, this, [this] {
    // Unlike Next and Previous, deleting does not take the typed text first. When the form reports
    // success and stays open, display() replaces the fields with the player it now holds.
    if (!m_form.pressDelete()) return;
    if (m_form.closed()) {
      // The base version is called on purpose: this class's accept() would take the fields and
      // press OK on a form that has already closed.
      QDialog::accept();
      return;
    }
    display();
  });
  connect(changeSmms, &QPushButton::clicked, this, [this] {
    // displayState() is used instead of display() because the typed fields have not been saved; a
    // full redraw would replace them with the form's older strings.
    m_form.pressChangeSmms();
    displayState();
  });
  connect(fields.preliminary, &QCheckBox::clicked, this, [this] {
    m_form.pressPreliminary();
    displayState();
  });
  connect(fields.finalBox, &QCheckBox::clicked, this, [this] {
    m_form.pressFinal();
    displayState();
  });
  connect(checkCountry, &QPushButton::clicked, this, [this] {
    auto text = typedText(m_messages, fields.country->currentText(), "Country");
    if (!text) return;
    // The typed spelling goes into the form first, since pressCheckCountry takes no argument and
    // works on the form's own string.
    m_form.country = *text;
    m_form.pressCheckCountry();
    fillCombo(fields.country, m_form.countryRows(), m_form.country);
  });
  connect(checkClub, &QPushButton::clicked, this, [this] {
    auto text = typedText(m_messages, fields.club->currentText(), "Club");
    if (!text) return;
    m_form.club = *text;
    m_form.pressCheckClub();
    fillCombo(fields.club, m_form.clubRows(), m_form.club);
  });
  connect(playingInRounds, &QPushButton::clicked, this, [this] {
    PlayingInRoundsForm rounds(m_form.playingInRoundsLabel(), m_form.participation());
    // This starts as the present participation and is changed by rounds.accept() on OK. After
    // Cancel the same codes go back to the form, so the call below is made in both cases.
    RoundParticipation codes = m_form.participation();
    if (runPlayingInRounds(rounds)) rounds.accept(codes);
    // The codes become the working copy's marks whichever button closed the dialog.
    m_form.afterPlayingInRounds(codes);
    displayState();
  });
  connect(withdraw, &QPushButton::clicked, this, [this] {
    // The button's caption comes from the form too, so the state is redrawn to keep the label in
    // step with what the next press will do.
    m_form.pressWithdraw();
    displayState();
  });
  connect(more, &QPushButton::clicked, this, [this] {
    FlagsAndRoundsForm f = m_form.moreForm();
    runFlagsAndRounds(f);
    displayState();
  });
  display();
  fields.surname->setFocus();  // the dialog opens in its first field
}

bool ViewPlayerDialog::takeFields() { return takeSharedFields(m_messages, fields, m_form); }

void ViewPlayerDialog::display() {
  // After the form has closed there is no player to show, so its texts must not be asked for.
  if (m_form.closed()) return;
  showSharedFields(fields, m_form, m_form.tournament());
  displayState();
}

// Refreshes what the form derives or changes by itself and leaves the text fields, Joker and Asian
// Name alone, so handlers can call it while unsaved input is on screen.
void ViewPlayerDialog::displayState() {
  number->setText(toQt(m_form.numberText()));
  currentPlace->setText(toQt(m_form.currentPlaceText()));
  smms->setText(toQt(m_form.smmsText()));
  setBox(fields.preliminary, m_form.preliminary());
  setBox(fields.finalBox, !m_form.preliminary());
  withdraw->setText(toQt(m_form.withdrawLabel()));
}

// Common path of Next, Previous and Print Checkcard: store the fields in the form, then run the
// action. When the fields cannot be taken the action does not run, and typedText has already
// explained why.
void ViewPlayerDialog::saveThen(const std::function<bool()>& action) {
  if (!takeFields()) return;
  if (action()) {
    // After success the form may stand on a different player, so the text fields are redrawn along
    // with the rest.
    display();
  } else {
    // Refused: what was typed stays, with the spelling of a country or club the checks selected.
    fillCombo(fields.country, m_form.countryRows(), m_form.country);
    fillCombo(fields.club, m_form.clubRows(), m_form.club);
    focusField(fields, m_form.refusedField);
  }
}

void ViewPlayerDialog::accept() {
  if (!takeFields()) return;
  // pressOk() may refuse just like the actions in saveThen(); the dialog then stays open with the
  // input kept and the cursor in the field concerned.
  if (m_form.pressOk()) {
    QDialog::accept();
  } else {
    fillCombo(fields.country, m_form.countryRows(), m_form.country);
    fillCombo(fields.club, m_form.clubRows(), m_form.club);
    focusField(fields, m_form.refusedField);
  }
}

// ---------------------------------------------------------------- PlayerDialogs and the entry points

void QtPlayerEditDialogs::enterNewPlayer(Tournament& t) {
  NewPlayerDialog d(t, m_messages, m_printer, m_parent);
  d.exec();
}

void QtPlayerEditDialogs::viewChangePlayer(Tournament& t, int index) {
  // Valid indexes run from 0 to playerCount() - 1, so with an empty tournament even 0 is turned
  // away and no dialog is built.
  if (index < 0 || index >= t.playerCount()) return;
  ViewPlayerDialog d(t, index, m_messages, m_input, m_printer, m_parent);
  d.exec();
}

void QtPlayerEditDialogs::searchPlayer(Tournament& t) {
  SearchDialog d(t, *this, true, m_parent);
  d.exec();
}

// The callbacks capture this object, so it has to live as long as the host may call them.
void QtPlayerEditDialogs::install(QtPlayerDialogs& host) {
  host.newPlayer = [this](Tournament& t) { enterNewPlayer(t); };
  host.viewPlayer = [this](Tournament& t, int index) { viewChangePlayer(t, index); };
}

// The printer is built on the device and the dialogs on the printer, so the members must be
// declared in that order: C++ initializes them by declaration, not by this list.
FramePlayerDialogs::FramePlayerDialogs(MainFrame& frame, QWidget* parent)
    : m_device(programPrintDevice()),
      m_printer(m_device, frame.printer(), frame.fonts().printer, frame.messages()),
      m_dialogs(parent, frame.messages(), frame.textInput(), m_printer) {
  // The program's one print device; its PDF "printer" asks where to write at every printout, through the
  // frame's file chooser.
  m_device.setParent(parent);
  // The chooser runs at printing time and asks the frame for its tournament then. It holds the
  // frame by reference, which is why the destructor removes it from the shared device.
  m_device.setPdfPathChooser([&frame] {
    const auto path = chooseOutputFile(frame.tournament() ? frame.tournament()->filePath : std::string(),
                                       frame.fileChooser(), frame.messages(), {{"PDF files (*.pdf)", "*.pdf"}},
                                       "talvoren.pdf", 255);
    // When no file was chosen, an empty path is returned in place of a name.
    return path ? pathFromNative(*path) : QString();
  });
}

// The frame goes before the program's print device: its file chooser goes with it.
FramePlayerDialogs::~FramePlayerDialogs() { m_device.setPdfPathChooser({}); }

void addPlayerDialogs(CommandDialogs& r) {
  r.add(Cmd::NewPlayer, [](MainFrame& frame, QWidget* parent) {
    // The helper lives for this one command: enterNewPlayer() returns when the dialog closes, and
    // the destructor then detaches the file chooser. The command needs an open tournament, since
    // the pointer is dereferenced directly.
    FramePlayerDialogs players(frame, parent);
    players.dialogs().enterNewPlayer(*frame.tournament());
  });
  // "View/Change..." starts at the first player.
  r.add(Cmd::ViewChangePlayer, [](MainFrame& frame, QWidget* parent) { openPlayerDialog(0, frame, parent); });
}

// True means that the dialog was shown, whether or not the user changed something in it.
bool openPlayerDialog(int index, MainFrame& frame, QWidget* parent) {
  Tournament* t = frame.tournament();
  // The null test comes first because playerCount() needs a tournament. Checking here also avoids
  // setting up the print device for a dialog that would not open.
  if (!t || index < 0 || index >= t->playerCount()) return false;
  FramePlayerDialogs players(frame, parent);
  players.dialogs().viewChangePlayer(*t, index);
  return true;
}

}  // namespace talvoren
