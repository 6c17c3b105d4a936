#include "dlg_players.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "dlg_common.h"
#include "list_filter.h"
#include "qt_text.h"

namespace talvoren {

// ---------------------------------------------------------------- player dialogs

void QtPlayerDialogs::enterNewPlayer(Tournament& t) {
  if (newPlayer) newPlayer(t);
}

void QtPlayerDialogs::viewChangePlayer(Tournament& t, int index) {
  if (viewPlayer) viewPlayer(t, index);
}

void QtPlayerDialogs::searchPlayer(Tournament& t) { SearchDialog(t, *this, canViewPlayer(), m_parent).exec(); }

// ---------------------------------------------------------------- Select Super-Bar-Members

SuperBarDialog::SuperBarDialog(Tournament& t, QWidget* parent) : QDialog(parent), m_form(t) {
  setWindowTitle(SuperBarForm::Caption);
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  top = new QListWidget(this);
  super = new QListWidget(this);
  top->setObjectName("top");
  super->setObjectName("super");
  top->setMinimumSize(240, 280);
  super->setMinimumSize(240, 280);
  outer->addLayout(filterRow(this, {top, super}));
  outer->addLayout(grid);
  grid->addWidget(new QLabel(SuperBarForm::TopLabel, this), 0, 0);
  grid->addWidget(new QLabel(SuperBarForm::SuperLabel, this), 0, 1);
  grid->addWidget(top, 1, 0);
  grid->addWidget(super, 1, 1);
  grid->addWidget(dlg::okOnly(this), 2, 0, 1, 2);
  connect(top, &QListWidget::currentRowChanged, this, [this](int row) {
    m_form.selectTop(row);
    showSelection();
  });
  connect(super, &QListWidget::currentRowChanged, this, [this](int row) {
    m_form.selectSuper(row);
    showSelection();
  });
  dlg::onRowActivated(top, [this](int row) {
    m_form.doubleClickTop(row);
    display();
  });
  dlg::onRowActivated(super, [this](int row) {
    m_form.doubleClickSuper(row);
    display();
  });
  display();
  dlg::showWholeRows({top, super});
}

void SuperBarDialog::display() {
  dlg::fillList(top, m_form.topRows(), m_form.selectedTop());
  dlg::fillList(super, m_form.superRows(), m_form.selectedSuper());
}

void SuperBarDialog::showSelection() {
  dlg::selectRow(top, m_form.selectedTop());
  dlg::selectRow(super, m_form.selectedSuper());
}

// ---------------------------------------------------------------- Search for player

SearchDialog::SearchDialog(Tournament& t, PlayerDialogs& dialogs, bool canView, QWidget* parent)
    : QDialog(parent), m_form(t, dialogs) {
  setWindowTitle(SearchForm::Caption);
  auto* grid = new QGridLayout(this);
  auto field = [this](std::size_t size, const char* name) {
    auto* e = new QLineEdit(this);
    e->setMaxLength(static_cast<int>(size));
    e->setObjectName(name);
    return e;
  };
  surname = field(SearchForm::SurnameFieldSize, "surname");
  firstName = field(SearchForm::FirstNameFieldSize, "firstName");
  strength = field(SearchForm::StrengthFieldSize, "strength");
  grid->addWidget(new QLabel("Surname:", this), 0, 0);
  grid->addWidget(surname, 0, 1);
  grid->addWidget(new QLabel("First name:", this), 1, 0);
  grid->addWidget(firstName, 1, 1);
  grid->addWidget(new QLabel("Strength:", this), 2, 0);
  grid->addWidget(strength, 2, 1);
  grid->addWidget(new QLabel(SearchForm::FoundLabel, this), 3, 0, 1, 2);
  for (std::size_t k = 0; k < resultLabels.size(); ++k) {
    resultLabels[k] = new QLabel(this);
    resultLabels[k]->setMinimumWidth(240);
    grid->addWidget(resultLabels[k], 4 + static_cast<int>(k), 0, 1, 2);
  }
  search = new QPushButton(SearchForm::SearchButton, this);
  search->setDefault(true);
  view = new QPushButton(SearchForm::ViewButton, this);
  view->setEnabled(canView);
  auto* cancel = new QPushButton("Cancel", this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(search);
  buttons->addWidget(view);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 9, 0, 1, 2);
  connect(search, &QPushButton::clicked, this, [this] { runSearch(); });
  connect(view, &QPushButton::clicked, this, [this] {
    if (m_form.viewPlayer()) accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  display();
}

void SearchDialog::runSearch() {
  // A criterion that Windows-1252 cannot hold could never match a stored name: say so instead of searching.
  const auto sur = takeTypedText(this, surname->text(), "Surname:");
  if (!sur) return;
  const auto first = takeTypedText(this, firstName->text(), "First name:");
  if (!first) return;
  const auto str = takeTypedText(this, strength->text(), "Strength:");
  if (!str) return;
  m_form.surname = *sur;
  m_form.firstName = *first;
  m_form.strength = *str;
  m_form.searchAgain();
  display();
}

void SearchDialog::display() {
  const SearchResultLabels& l = m_form.labels();
  const std::string* texts[] = {&l.surname, &l.firstName, &l.strength, &l.country, &l.club};
  for (std::size_t k = 0; k < resultLabels.size(); ++k) resultLabels[k]->setText(toQt(*texts[k]));
}

// ---------------------------------------------------------------- Registration of Players

RegistrationDialog::RegistrationDialog(Tournament& t, MessageSink& messages, QtPlayerDialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_form(t, messages, dialogs) {
  setWindowTitle(RegistrationForm::Caption);
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  preliminary = new QListWidget(this);
  finalList = new QListWidget(this);
  preliminary->setObjectName("preliminary");
  finalList->setObjectName("final");
  preliminary->setMinimumSize(240, 300);
  finalList->setMinimumSize(240, 300);
  outer->addLayout(filterRow(this, {preliminary, finalList}));
  outer->addLayout(grid);
  grid->addWidget(new QLabel(RegistrationForm::PreliminaryLabel, this), 0, 0);
  grid->addWidget(new QLabel(RegistrationForm::FinalLabel, this), 0, 1);
  grid->addWidget(preliminary, 1, 0);
  grid->addWidget(finalList, 1, 1);
  newPlayer = new QPushButton(RegistrationForm::NewPlayerButton, this);
  viewPlayer = new QPushButton(RegistrationForm::ViewPlayerButton, this);
  searchPlayer = new QPushButton(RegistrationForm::SearchPlayerButton, this);
  deletePlayer = new QPushButton(RegistrationForm::DeletePlayerButton, this);
  deleteAll = new QPushButton(RegistrationForm::DeleteAllButton, this);
  auto* ok = new QPushButton("OK", this);
  newPlayer->setEnabled(dialogs.canEnterNewPlayer());
  viewPlayer->setEnabled(dialogs.canViewPlayer());
  viewPlayer->setDefault(dialogs.canViewPlayer());
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {newPlayer, viewPlayer, searchPlayer, deletePlayer, deleteAll, ok}) buttons->addWidget(b);
  buttons->addStretch();
  grid->addLayout(buttons, 1, 2);

  // Only what the director selects counts: the row Qt makes current when a list takes the focus is not a
  // choice, so "Delete Player" pressed at once deletes nobody.
  dlg::onRowSelected(preliminary, this, [this](int row) {
    if (row < 0) return;
    m_form.selectPreliminary(row);
    showSelection();
  });
  dlg::onRowSelected(finalList, this, [this](int row) {
    if (row < 0) return;
    m_form.selectFinal(row);
    showSelection();
  });
  dlg::onRowActivated(preliminary, [this](int row) {
    m_form.doubleClickPreliminary(row);
    display();
  });
  dlg::onRowActivated(finalList, [this](int row) {
    m_form.doubleClickFinal(row);
    display();
  });
  connect(newPlayer, &QPushButton::clicked, this, [this] {
    m_form.pressNewPlayer();
    display();
  });
  connect(viewPlayer, &QPushButton::clicked, this, [this] {
    m_form.pressViewPlayer();
    display();
  });
  connect(searchPlayer, &QPushButton::clicked, this, [this] {
    m_form.pressSearchPlayer();
    display();
  });
  connect(deletePlayer, &QPushButton::clicked, this, [this] {
    m_form.pressDeletePlayer();
    display();
  });
  connect(deleteAll, &QPushButton::clicked, this, [this] {
    m_form.pressDeleteAllPreliminary();
    display();
  });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  display();
  dlg::showWholeRows({preliminary, finalList});
}

void RegistrationDialog::showSelection() {
  dlg::selectRow(preliminary, m_form.selectedPreliminary());
  dlg::selectRow(finalList, m_form.selectedFinal());
}

void RegistrationDialog::display() {
  dlg::fillList(preliminary, m_form.preliminaryRows(), m_form.selectedPreliminary());
  dlg::fillList(finalList, m_form.finalRows(), m_form.selectedFinal());
  if (m_form.focus() == RegistrationList::Preliminary) preliminary->setFocus();
  if (m_form.focus() == RegistrationList::Final) finalList->setFocus();
}

// ---------------------------------------------------------------- Unwanted Pairings

UnwantedPairingsDialog::UnwantedPairingsDialog(Tournament& t, MessageSink& messages, QWidget* parent)
    : QDialog(parent), m_form(t, messages) {
  setWindowTitle(UnwantedPairingsForm::Caption);
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  players = new QListWidget(this);
  unwanted = new QListWidget(this);
  players->setObjectName("players");
  unwanted->setObjectName("unwanted");
  players->setMinimumSize(220, 300);
  unwanted->setMinimumSize(320, 300);
  outer->addLayout(filterRow(this, {players, unwanted}));
  outer->addLayout(grid);
  grid->addWidget(new QLabel(UnwantedPairingsForm::PlayersLabel, this), 0, 0);
  grid->addWidget(new QLabel(UnwantedPairingsForm::UnwantedLabel, this), 0, 1, 1, 2);
  grid->addWidget(players, 1, 0, 6, 1);
  grid->addWidget(unwanted, 1, 1, 1, 2);
  player1 = new QLabel(this);
  player2 = new QLabel(this);
  validUpTo = new QLabel(this);
  validUpToBar = new QScrollBar(Qt::Horizontal, this);
  validUpToBar->setEnabled(false);  // records are valid in all rounds; the round is not edited
  forbidden = new QCheckBox(UnwantedPairingsForm::ForbiddenBox, this);
  deleteButton = new QPushButton(UnwantedPairingsForm::DeleteButton, this);
  grid->addWidget(new QLabel(UnwantedPairingsForm::Player1Label, this), 2, 1);
  grid->addWidget(player1, 2, 2);
  grid->addWidget(new QLabel(UnwantedPairingsForm::Player2Label, this), 3, 1);
  grid->addWidget(player2, 3, 2);
  grid->addWidget(new QLabel(UnwantedPairingsForm::ValidUpToLabel, this), 4, 1);
  auto* valid = new QHBoxLayout;
  valid->addWidget(validUpTo);
  valid->addWidget(validUpToBar);
  grid->addLayout(valid, 4, 2);
  grid->addWidget(forbidden, 5, 1, 1, 2);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  buttons->addWidget(deleteButton);
  buttons->addStretch();
  buttons->addWidget(ok);
  grid->addLayout(buttons, 6, 1, 1, 2);

  connect(players, &QListWidget::currentRowChanged, this, [this](int row) { m_form.selectPlayer(row); });
  dlg::onRowActivated(players, [this](int row) {
    m_form.selectPlayer(row);
    m_form.doubleClickPlayer(row);
    display();
  });
  connect(unwanted, &QListWidget::currentRowChanged, this, [this](int row) {
    m_form.selectUnwanted(row);
    display();
  });
  connect(forbidden, &QCheckBox::clicked, this, [this] {
    m_form.toggleForbidden();
    display();
  });
  connect(deleteButton, &QPushButton::clicked, this, [this] {
    m_form.pressDelete();
    display();
  });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  {
    const QSignalBlocker b(players);
    for (const std::string& r : m_form.playerRows()) players->addItem(toQt(r));
  }
  display();
  dlg::showWholeRows({players});
  dlg::showWholeRows({unwanted});
}

void UnwantedPairingsDialog::display() {
  dlg::fillList(unwanted, m_form.unwantedRows(), m_form.selectedUnwantedRow());
  player1->setText(toQt(m_form.player1Label()));
  player2->setText(toQt(m_form.player2Label()));
  validUpTo->setText(toQt(m_form.validUpToLabel()));
  forbidden->setChecked(m_form.forbiddenChecked());
  forbidden->setEnabled(m_form.forbiddenEnabled());
  deleteButton->setEnabled(m_form.deleteEnabled());
}

}  // namespace talvoren
