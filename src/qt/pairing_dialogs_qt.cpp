#include "pairing_dialogs_qt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringList>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "command_dialogs.h"
#include "dlg_common.h"
#include "list_filter.h"
#include "model/edits.h"
#include "name_cells.h"
#include "pairing_explain_dialogs.h"
#include "player_dialogs_qt.h"
#include "qt_text.h"

namespace talvoren {

namespace {

PairingPlayerViewer& playerViewer() {
  static PairingPlayerViewer viewer = openPlayerDialog;
  return viewer;
}

/// The player dialogs as "Pairing:" needs them: only "View and change player-data", through the viewer the
/// program set.
class ViewerPlayerDialogs : public PlayerDialogs {
 public:
  ViewerPlayerDialogs(MainFrame& frame, QWidget* parent) : m_frame(frame), m_parent(parent) {}
  void enterNewPlayer(Tournament&) override {}
  void viewChangePlayer(Tournament&, int index) override {
    if (playerViewer()) playerViewer()(index, m_frame, m_parent);
  }
  void searchPlayer(Tournament&) override {}

 private:
  MainFrame& m_frame;
  QWidget* m_parent;
};

/// Refills a list from a form's rows and selects `selected` (−1: none) without echoing signals to the form.
void fillList(QListWidget* list, const std::vector<std::string>& rows, int selected) {
  const QSignalBlocker b(list);
  list->clear();
  for (const std::string& r : rows) list->addItem(toQt(r));
  list->setCurrentRow(selected);
  if (selected < 0) list->clearSelection();
}

void setChecked(QCheckBox* box, bool on) {
  const QSignalBlocker b(box);
  box->setChecked(on);
}

}  // namespace

void setPairingPlayerViewer(PairingPlayerViewer viewer) { playerViewer() = std::move(viewer); }

// ---------------------------------------------------------------- Forced Pairings in Round ...

ForcedPairingsDialog::ForcedPairingsDialog(Tournament& t, MessageSink& messages, int shown, QWidget* parent)
    : QDialog(parent), m_form(t, messages, shown) {
  using Form = ForcedPairingsDialogForm;
  setWindowTitle(toQt(m_form.caption()));
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  freeList = new QListWidget(this);
  pairingList = new QListWidget(this);
  freeList->setObjectName("free");
  pairingList->setObjectName("pairings");
  pairingList->setToolTip(toQt(ForcedPairingForm::LettersExplained));
  freeList->setMinimumSize(280, 260);
  pairingList->setMinimumSize(240, 260);
  outer->addLayout(filterRow(this, {freeList, pairingList}));
  outer->addLayout(grid);
  grid->addWidget(new QLabel(Form::FreeLabel, this), 0, 0, 1, 2);
  grid->addWidget(new QLabel(Form::PairingsLabel, this), 0, 2, 1, 2);
  grid->addWidget(freeList, 1, 0, 1, 2);
  grid->addWidget(pairingList, 1, 2, 1, 2);

  black = new QLabel(this);
  white = new QLabel(this);
  blackScore = new QLabel(this);
  whiteScore = new QLabel(this);
  blackScoreCaption = new QLabel(toQt(m_form.scoreCaption()), this);
  whiteScoreCaption = new QLabel(toQt(m_form.scoreCaption()), this);
  grid->addWidget(new QLabel(Form::BlackLabel, this), 2, 0);
  grid->addWidget(black, 2, 1);
  grid->addWidget(blackScoreCaption, 2, 2);
  grid->addWidget(blackScore, 2, 3);
  grid->addWidget(new QLabel(Form::WhiteLabel, this), 3, 0);
  grid->addWidget(white, 3, 1);
  grid->addWidget(whiteScoreCaption, 3, 2);
  grid->addWidget(whiteScore, 3, 3);

  evenGame = new QCheckBox(Form::EvenGameBox, this);
  handicapAuto = new QCheckBox(Form::HandicapAutoBox, this);
  handicapUser = new QCheckBox(Form::HandicapUserBox, this);
  autoHandicap = new QLabel(this);
  userHandicap = new QLabel(this);
  handicapBar = new QScrollBar(Qt::Horizontal, this);
  handicapBar->setRange(0, Form::MaxHandicap);
  handicapBar->setSingleStep(1);
  handicapBar->setPageStep(2);
  handicapBar->setMinimumWidth(160);
  dlg::keyboardScrollBar(handicapBar);
  grid->addWidget(evenGame, 4, 0, 1, 2);
  grid->addWidget(handicapAuto, 5, 0);
  grid->addWidget(autoHandicap, 5, 1);
  grid->addWidget(handicapUser, 6, 0);
  grid->addWidget(userHandicap, 6, 1);
  grid->addWidget(handicapBar, 6, 2, 1, 2);
  autoColour = new QCheckBox(Form::AutoColourBox, this);
  grid->addWidget(autoColour, 7, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  changeColours = new QPushButton(Form::ChangeColoursButton, this);
  deletePair = new QPushButton(Form::DeletePairButton, this);
  clearFields = new QPushButton(Form::ClearFieldsButton, this);
  ok = new QPushButton("OK", this);
  ok->setDefault(true);
  for (QPushButton* b : {changeColours, deletePair, clearFields}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  buttons->addWidget(ok);
  grid->addLayout(buttons, 8, 0, 1, 4);

  connect(freeList, &QListWidget::currentRowChanged, this, [this](int row) { m_form.selectFree(row); });
  dlg::onRowActivated(freeList, [this](int row) {
    m_form.doubleClickFree(row);
    display();
  });
  connect(pairingList, &QListWidget::currentRowChanged, this, [this](int row) {
    // Only the free list follows: refilling the list under the mouse would turn the second click of a double
    // click into a new press.
    m_form.selectPairing(row);
    const QSignalBlocker b(freeList);
    freeList->setCurrentRow(m_form.selectedFree());
    freeList->clearSelection();
  });
  dlg::onRowActivated(pairingList, [this](int row) {
    m_form.doubleClickPairing(row);
    display();
  });
  auto onClick = [this](QAbstractButton* b, void (ForcedPairingsDialogForm::*action)()) {
    connect(b, &QAbstractButton::clicked, this, [this, action] {
      (m_form.*action)();
      display();
    });
  };
  onClick(evenGame, &ForcedPairingsDialogForm::evenGame);
  onClick(handicapAuto, &ForcedPairingsDialogForm::handicapAuto);
  onClick(handicapUser, &ForcedPairingsDialogForm::handicapUser);
  onClick(autoColour, &ForcedPairingsDialogForm::toggleAutoColour);
  onClick(changeColours, &ForcedPairingsDialogForm::changeColours);
  onClick(deletePair, &ForcedPairingsDialogForm::deletePair);
  onClick(clearFields, &ForcedPairingsDialogForm::clearFields);
  connect(handicapBar, &QScrollBar::valueChanged, this, [this](int v) {
    m_form.setScrollPosition(v);
    display();
  });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  display();
  dlg::showWholeRows({freeList});
  dlg::showWholeRows({pairingList});
}

void ForcedPairingsDialog::display() {
  fillList(freeList, m_form.freeRows(), m_form.selectedFree());
  fillList(pairingList, m_form.pairingRows(), m_form.selectedPairing());
  black->setText(toQt(m_form.blackText()));
  white->setText(toQt(m_form.whiteText()));
  blackScore->setText(toQt(m_form.blackScore()));
  whiteScore->setText(toQt(m_form.whiteScore()));
  setChecked(evenGame, m_form.evenGameChecked());
  setChecked(handicapAuto, m_form.handicapAutoChecked());
  setChecked(handicapUser, m_form.handicapUserChecked());
  setChecked(autoColour, m_form.autoColourChecked());
  autoHandicap->setText(toQt(m_form.autoHandicapLabel()));
  userHandicap->setText(toQt(m_form.userHandicapLabel()));
  const QSignalBlocker b(handicapBar);
  handicapBar->setValue(m_form.scrollPosition());
}

ForcedPairingsDialog::~ForcedPairingsDialog() {
  if (!m_closed) m_form.ok();  // shown without exec(): the same as closing
}

void ForcedPairingsDialog::done(int r) {
  // There is no Cancel: however the dialog closes, the shown pairing is stored and a half-built pair gives its
  // player back to the free list, as "OK" does.
  if (!m_closed) {
    m_closed = true;
    m_form.ok();
  }
  QDialog::done(r);
}

// ---------------------------------------------------------------- Pairing:

PairingDialog::PairingDialog(Tournament& t, int k, TextInput& input, MessageSink& messages, PlayerDialogs* players,
                             QWidget* parent)
    : QDialog(parent), m_form(t, k, input, messages, players) {
  setWindowTitle(PairingForm::Caption);
  auto* grid = new QGridLayout(this);
  black = new QLabel(this);
  white = new QLabel(this);
  viewBlack = new QPushButton(PairingForm::ViewButton, this);
  viewWhite = new QPushButton(PairingForm::ViewButton, this);
  forced = new QCheckBox(PairingForm::ForcedBox, this);
  forced->setEnabled(false);
  handicap = new QLabel(this);
  board = new QLabel(this);
  changeBoard = new QPushButton(PairingForm::ChangeBoardButton, this);
  result = new QComboBox(this);
  for (const ResultEntry& e : ResultEntries) result->addItem(toQt(e.text));
  changeColours = new QPushButton(PairingForm::ChangeColoursButton, this);
  ok = new QPushButton("OK", this);
  ok->setDefault(true);
  for (QPushButton* b : {viewBlack, viewWhite, changeBoard, changeColours}) b->setAutoDefault(false);
  black->setMinimumWidth(240);

  grid->addWidget(new QLabel(PairingForm::BlackLabel, this), 0, 0);
  grid->addWidget(black, 0, 1);
  grid->addWidget(viewBlack, 0, 2);
  grid->addWidget(new QLabel(PairingForm::WhiteLabel, this), 1, 0);
  grid->addWidget(white, 1, 1);
  grid->addWidget(viewWhite, 1, 2);
  grid->addWidget(forced, 2, 0, 1, 2);
  grid->addWidget(new QLabel(PairingForm::HandicapLabel, this), 3, 0);
  grid->addWidget(handicap, 3, 1);
  grid->addWidget(new QLabel(PairingForm::BoardLabel, this), 4, 0);
  grid->addWidget(board, 4, 1);
  grid->addWidget(changeBoard, 4, 2);
  grid->addWidget(new QLabel(PairingForm::ResultLabel, this), 5, 0);
  grid->addWidget(result, 5, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(changeColours);
  buttons->addStretch();
  buttons->addWidget(ok);
  grid->addLayout(buttons, 6, 0, 1, 3);

  connect(result, &QComboBox::activated, this, [this](int index) {
    m_form.pickResult(index);
    display(false);
  });
  connect(changeBoard, &QPushButton::clicked, this, [this] {
    m_form.changeBoard();
    display(false);
  });
  connect(changeColours, &QPushButton::clicked, this, [this] {
    m_form.changeColours();
    display();
  });
  connect(viewBlack, &QPushButton::clicked, this, [this] {
    m_form.view(PairingForm::Side::Black);
    display();
  });
  connect(viewWhite, &QPushButton::clicked, this, [this] {
    m_form.view(PairingForm::Side::White);
    display();
  });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  display();
}

void PairingDialog::display(bool withResult) {
  black->setText(toQt(m_form.blackText()));
  white->setText(toQt(m_form.whiteText()));
  setChecked(forced, m_form.forcedChecked());
  handicap->setText(toQt(m_form.handicapText()));
  board->setText(toQt(m_form.boardText()));
  if (withResult) {
    const QSignalBlocker b(result);
    result->setCurrentIndex(m_form.selectedResult());
  }
  viewBlack->setEnabled(m_form.canView(PairingForm::Side::Black));
  viewWhite->setEnabled(m_form.canView(PairingForm::Side::White));
  const bool there = m_form.pairing() >= 0;
  for (QWidget* w : std::initializer_list<QWidget*>{result, changeBoard, changeColours}) w->setEnabled(there);
}

// ---------------------------------------------------------------- Pairing/Results of round ...

PairingResultsDialog::PairingResultsDialog(Tournament& t, TextInput& input, MessageSink& messages,
                                           PlayerDialogs* players, QWidget* parent)
    : QDialog(parent), m_t(t), m_form(t) {
  setWindowTitle(toQt(m_form.caption()));
  auto* layout = new QVBoxLayout(this);
  list = new QTreeWidget(this);
  list->setObjectName("pairings");
  list->setColumnCount(5);
  list->setHeaderHidden(true);
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // The columns start at the list's tab stops, given in dialog units (a quarter of the average character width).
  const double unit = fontMetrics().averageCharWidth() / 4.0;
  int previous = 0;
  for (std::size_t c = 0; c < PairingResultsForm::TabStops.size(); ++c) {
    list->setColumnWidth(static_cast<int>(c), static_cast<int>((PairingResultsForm::TabStops[c] - previous) * unit));
    previous = PairingResultsForm::TabStops[c];
  }
  // The result column takes what the others leave; the list never scrolls sideways.
  list->setColumnWidth(static_cast<int>(PairingResultsForm::TabStops.size()), static_cast<int>(40 * unit));
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setMinimumSize(static_cast<int>(320 * unit), 300);
  // The two name columns share what a wider dialog gives; board, "-" and result keep their widths.
  list->header()->setStretchLastSection(false);
  for (int c : {1, 3}) list->header()->setSectionResizeMode(c, QHeaderView::Stretch);
  // A name longer than its column loses letters of the first name first, then is elided in the middle; the
  // whole name is the tooltip.
  list->setItemDelegate(new NameCellDelegate(list));
  list->setTextElideMode(Qt::ElideMiddle);
  list->installEventFilter(this);
  layout->addLayout(filterRow(this, list));
  layout->addWidget(list);
  auto* buttons = new QHBoxLayout;
  changeColours = new QPushButton(PairingResultsForm::ChangeColoursButton, this);
  viewPairing = new QPushButton(PairingResultsForm::ViewPairingButton, this);
  whyPairing = new QPushButton(WhyThisPairingLabel, this);
  whyPairing->setAutoDefault(false);
  ok = new QPushButton("OK", this);
  ok->setDefault(true);
  changeColours->setAutoDefault(false);
  viewPairing->setAutoDefault(false);
  buttons->addWidget(changeColours);
  buttons->addWidget(viewPairing);
  buttons->addWidget(whyPairing);
  buttons->addStretch();
  buttons->addWidget(ok);
  layout->addLayout(buttons);

  openPairing = [this, &input, &messages, players](int k) {
    PairingDialog d(m_t, k, input, messages, players, this);
    d.exec();
    return PairingResultsForm::ViewOutcome{d.form().recomputed(), d.form().pairing()};
  };
  connect(list, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { m_form.select(item ? list->indexOfTopLevelItem(item) : -1); });
  connect(changeColours, &QPushButton::clicked, this, [this] {
    m_form.changeColours();
    display();
  });
  connect(viewPairing, &QPushButton::clicked, this, [this] {
    m_form.viewPairing(openPairing);
    display();
  });
  // "Why this pairing?": for the selected game's Black (the player, with the BYE); the list's context menu offers
  // either player.
  connect(whyPairing, &QPushButton::clicked, this, [this] {
    const int k = m_form.selected();
    if (k < 0 || k >= static_cast<int>(m_t.pairings.size())) return;
    const Pairing& p = m_t.pairings[static_cast<std::size_t>(k)];
    showWhyThisPairing(m_t, p.black >= 0 ? p.black : p.white, this);
  });
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QTreeWidgetItem* item = list->itemAt(at);
    const int k = item ? list->indexOfTopLevelItem(item) : -1;
    if (k < 0 || k >= static_cast<int>(m_t.pairings.size())) return;
    const Pairing p = m_t.pairings[static_cast<std::size_t>(k)];
    QMenu menu(this);
    for (int side : {p.black, p.white}) {
      if (side < 0 || side >= m_t.playerCount()) continue;
      QAction* why = menu.addAction(
          QStringLiteral("%1 (%2)").arg(toQt(WhyThisPairingLabel), toQt(m_t.player(side).displayName())));
      connect(why, &QAction::triggered, this, [this, side] { showWhyThisPairing(m_t, side, this); });
    }
    menu.exec(list->viewport()->mapToGlobal(at));
  });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  display();
}

void PairingResultsDialog::display() {
  const QSignalBlocker b(list);
  const auto& rows = m_form.rows();
  if (list->topLevelItemCount() != static_cast<int>(rows.size())) {
    list->clear();
    for (std::size_t r = 0; r < rows.size(); ++r) list->addTopLevelItem(new QTreeWidgetItem(list));
  }
  // The items stay (and the list keeps its scroll position); only their texts follow the rows.
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const QStringList cells = toQt(rows[r]).split(QLatin1Char('\t'));
    QTreeWidgetItem* item = list->topLevelItem(static_cast<int>(r));
    for (int c = 0; c < cells.size(); ++c) item->setText(c, cells[c]);
    const Pairing& p = m_t.pairings[r];
    for (auto [column, player] : {std::pair{1, p.black}, std::pair{3, p.white}})
      if (player >= 0 && player < m_t.playerCount())
        item->setData(column, FirstNameSpanRole, firstNameSpan(m_t.player(player)));
  }
  if (m_form.selected() >= 0) {
    list->setCurrentItem(list->topLevelItem(m_form.selected()));
  } else {
    list->setCurrentItem(nullptr);
    list->clearSelection();
  }
}

bool PairingResultsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (!text.isEmpty()) {
      const ResultKey r = resultKeyFor(text.at(0).unicode(), (key->modifiers() & Qt::KeypadModifier) != 0);
      if (r != ResultKey::None) {
        // A result key is consumed: the row keeps its selection (its first column starts with a blank, so the
        // list's own search for the typed character would find nothing anyway).
        if (m_form.pressKey(r)) display();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- entry points

void addPairingDialogs(CommandDialogs& r) {
  r.add(Cmd::PairingReport, [](MainFrame& frame, QWidget* parent) { showPairingReport(*frame.tournament(), parent); });
  r.add(Cmd::ForcedPairing, [](MainFrame& frame, QWidget* parent) {
    ForcedPairingsDialog(*frame.tournament(), frame.messages(), ForcedPairingsDialogForm::NewEntry, parent).exec();
  });
  r.add(Cmd::PairingResults, [](MainFrame& frame, QWidget* parent) {
    ViewerPlayerDialogs players(frame, parent);
    PairingResultsDialog(*frame.tournament(), frame.textInput(), frame.messages(),
                         playerViewer() ? &players : nullptr, parent)
        .exec();
  });
}

bool openPairingDialog(int k, MainFrame& frame, QWidget* parent) {
  Tournament* t = frame.tournament();
  if (!t || k < 0 || k >= static_cast<int>(t->pairings.size())) return false;
  ViewerPlayerDialogs players(frame, parent);
  PairingDialog d(*t, k, frame.textInput(), frame.messages(), playerViewer() ? &players : nullptr, parent);
  d.exec();
  const int now = d.form().pairing();
  // The pairing into both players' records, so that the recompute that follows cannot bring the old game back.
  if (now >= 0) finishPairingEdit(*t, now, d.form().flagsAtOpen());
  return true;
}

}  // namespace talvoren
