#pragma once
// The dialogs that edit the current round's pairings by hand, as Qt widgets bound to their Qt-free forms: "Forced
// Pairings in Round ..." (Cmd::ForcedPairing), "Pairing/Results of round ..." (Cmd::PairingResults) and "Pairing:"
// (opened from the list and by a right click in the pairing view). Every control writes into the tournament at once;
// the dialogs have "OK" only, and closing them any other way does what "OK" does.

#include <QDialog>
#include <functional>

#include "dialogs/forced_pairing_form.h"
#include "dialogs/pairing_results_form.h"
#include "dialogs/player_dialogs.h"
#include "platform/dialogs_platform.h"
#include "platform/messages.h"
#include "shell/main_frame.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QTreeWidget;

namespace talvoren {

/// "Pairing:" on pairing `k` of the current round (the pairing view's right click); afterwards the pairing is in
/// both players' records and they are marked for re-derivation. False when there is no such pairing.
bool openPairingDialog(int k, MainFrame& frame, QWidget* parent);

/// Opens "View and change player-data" on player `index` for the "View" buttons of "Pairing:"; the player dialogs'
/// own openPlayerDialog until another is set. Without one (nullptr) the buttons stay grayed.
using PairingPlayerViewer = std::function<bool(int index, MainFrame& frame, QWidget* parent)>;
void setPairingPlayerViewer(PairingPlayerViewer viewer);

/// "Forced Pairings in Round ...".
class ForcedPairingsDialog : public QDialog {
  Q_OBJECT
 public:
  ForcedPairingsDialog(Tournament& t, MessageSink& messages, int shown = ForcedPairingsDialogForm::NewEntry,
                       QWidget* parent = nullptr);
  ~ForcedPairingsDialog() override;

  QListWidget* freeList = nullptr;
  QListWidget* pairingList = nullptr;
  QLabel* blackScoreCaption = nullptr;
  QLabel* whiteScoreCaption = nullptr;
  QLabel* black = nullptr;
  QLabel* white = nullptr;
  QLabel* blackScore = nullptr;
  QLabel* whiteScore = nullptr;
  QCheckBox* evenGame = nullptr;
  QCheckBox* handicapAuto = nullptr;
  QCheckBox* handicapUser = nullptr;
  QLabel* autoHandicap = nullptr;
  QLabel* userHandicap = nullptr;
  QScrollBar* handicapBar = nullptr;
  QCheckBox* autoColour = nullptr;
  QPushButton* changeColours = nullptr;
  QPushButton* deletePair = nullptr;
  QPushButton* clearFields = nullptr;
  QPushButton* ok = nullptr;

  ForcedPairingsDialogForm& form() { return m_form; }
  /// Shows the form's lists, selections, labels and boxes.
  void display();

 protected:
  void done(int r) override;

 private:
  ForcedPairingsDialogForm m_form;
  bool m_closed = false;
};

/// "Pairing:".
class PairingDialog : public QDialog {
  Q_OBJECT
 public:
  PairingDialog(Tournament& t, int k, TextInput& input, MessageSink& messages, PlayerDialogs* players,
                QWidget* parent = nullptr);

  QLabel* black = nullptr;
  QLabel* white = nullptr;
  QCheckBox* forced = nullptr;
  QLabel* handicap = nullptr;
  QLabel* board = nullptr;
  QComboBox* result = nullptr;
  QPushButton* changeBoard = nullptr;
  QPushButton* changeColours = nullptr;
  QPushButton* viewBlack = nullptr;
  QPushButton* viewWhite = nullptr;
  QPushButton* ok = nullptr;

  PairingForm& form() { return m_form; }
  /// Shows the pairing; with `result`, "Result:" too (a pick is left as the user made it, so a picked "?-?"
  /// stays shown although a pairing without a result opens with no entry selected).
  void display(bool result = true);

 private:
  PairingForm m_form;
};

/// "Pairing/Results of round ...": one line per pairing (board, Black, "-", White, result in columns); the
/// result keys set the selected pairing's result.
class PairingResultsDialog : public QDialog {
  Q_OBJECT
 public:
  PairingResultsDialog(Tournament& t, TextInput& input, MessageSink& messages, PlayerDialogs* players,
                       QWidget* parent = nullptr);

  QTreeWidget* list = nullptr;
  QPushButton* changeColours = nullptr;
  QPushButton* viewPairing = nullptr;
  QPushButton* whyPairing = nullptr;  // "Why this pairing?" for the selected game
  QPushButton* ok = nullptr;

  PairingResultsForm& form() { return m_form; }
  /// "View pairing" opens this ("Pairing:" modally by default; tests put something else here).
  PairingResultsForm::PairingOpener openPairing;
  void display();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Tournament& m_t;
  PairingResultsForm m_form;
};

}  // namespace talvoren
