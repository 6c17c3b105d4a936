#pragma once

// "Forced Pairings in Round ..." as the dialog shows it: the two lists ("Free players:" with its "BYE" row and
// "Forced pairings:") with their selections, the captions, and the buttons and boxes, on top of the operations of
// pairing/forced_pairing.h (choosing both players, the question for players who met, colours, handicap, insert and
// delete). Every change goes into the tournament at once; there is no Cancel. The caller recomputes after ok().
//
// Entry points (ForcedPairingsDialogForm): freeRows/pairingRows with selectedFree/selectedPairing, selectFree,
// selectPairing, doubleClickFree, doubleClickPairing; the shown pair's labels; changeColours, deletePair,
// clearFields, evenGame, handicapAuto, handicapUser, setScrollPosition, toggleAutoColour, ok.

#include <cstdint>
#include <string>
#include <vector>

#include "model/tournament.h"
#include "pairing/forced_pairing.h"
#include "platform/messages.h"

namespace talvoren {

/// The state and the actions of "Forced Pairings in Round ...".
class ForcedPairingsDialogForm {
 public:
  static constexpr int NewEntry = ForcedPairingForm::NewEntry;
  static constexpr const char* FreeLabel = "Free players:";
  static constexpr const char* PairingsLabel = "Forced pairings:";
  static constexpr const char* BlackLabel = "Black:";
  static constexpr const char* WhiteLabel = "White:";
  static constexpr const char* EvenGameBox = "Even game";
  static constexpr const char* HandicapAutoBox = "Handicap (Auto):";
  static constexpr const char* HandicapUserBox = "Handicap (User):";
  static constexpr const char* AutoColourBox = "Auto-Color";
  static constexpr const char* ChangeColoursButton = "Change colors";
  static constexpr const char* DeletePairButton = "Delete Pair";
  static constexpr const char* ClearFieldsButton = "Clear Fields";
  static constexpr int MaxHandicap = ForcedPairingForm::MaxHandicap;

  /// Set-up on the current round, showing pairing `shown` first (a position of the list, or NewEntry).
  ForcedPairingsDialogForm(Tournament& t, MessageSink& messages, int shown = NewEntry);

  /// "Forced Pairings in Round 3".
  std::string caption() const;
  /// The caption of both score labels: "MMS:", or "Wins:" in a Swiss tournament.
  std::string scoreCaption() const { return m_core.scoreCaption(); }

  /// "Free players:": "Name (5 Kyu, 10½)" per free player, then "BYE" while that row is present.
  std::vector<std::string> freeRows() const { return m_core.freeRows(); }
  /// "Forced pairings:": "Black - White FHNR" per pairing of the round (computer pairings included).
  std::vector<std::string> pairingRows() const { return m_core.pairingRows(); }
  /// The selected rows, −1 when none.
  int selectedFree() const { return m_selFree; }
  int selectedPairing() const { return m_selPairing; }

  /// A click on free row `row` selects it (a row outside the list: none).
  void selectFree(int row);
  /// A notification of "Forced pairings:" (a click on `row`): selects it and clears the free selection.
  void selectPairing(int row);
  /// Double-click on free row `row`: the player (or the BYE) becomes Black or White of the pair being built; a
  /// complete pair is inserted with its colours and handicap, shown and selected. Answers whether a side was set.
  bool doubleClickFree(int row);
  /// Double-click on pairing row `row`: the shown entry is stored (or a half-built pair given back), then that
  /// pairing is shown and selected.
  void doubleClickPairing(int row);

  // ---- the shown entry
  /// The shown pairing's position, NewEntry while a pair is being assembled.
  int shownEntry() const { return m_core.shownEntry(); }
  int black() const { return m_core.black(); }
  int white() const { return m_core.white(); }
  uint16_t flags() const { return m_core.flags(); }
  int16_t handicap() const { return m_core.handicap(); }
  /// "First Surname (5 Kyu)", "BYE", or empty while the side is not chosen.
  std::string blackText() const { return m_core.sideLabel(black()); }
  std::string whiteText() const { return m_core.sideLabel(white()); }
  /// The MMS before the current round, "?" for the BYE, empty while not chosen.
  std::string blackScore() const { return m_core.sideScore(black()); }
  std::string whiteScore() const { return m_core.sideScore(white()); }
  bool evenGameChecked() const { return m_core.evenGameChecked(); }
  bool handicapAutoChecked() const { return m_core.handicapAutoChecked(); }
  bool handicapUserChecked() const { return m_core.handicapUserChecked(); }
  /// "2 Stones": the rule's handicap for the shown players / the dialog's handicap.
  std::string autoHandicapLabel() const { return m_core.autoHandicapLabel(); }
  std::string userHandicapLabel() const { return m_core.userHandicapLabel(); }
  /// The handicap scroll bar (0 … 28 half stones).
  int scrollPosition() const { return m_core.scrollPosition(); }
  bool autoColourChecked() const { return m_core.autoColour(); }
  /// Whether "Change colors" has a complete pair to work on.
  bool pairComplete() const { return black() != ForcedPairingForm::None && white() != ForcedPairingForm::None; }

  // ---- buttons and boxes
  void changeColours();
  void deletePair();
  void clearFields();
  void evenGame();
  void handicapAuto();
  void handicapUser();
  /// The scroll bar moved: the handicap becomes its position and "Handicap (User):" is chosen.
  void setScrollPosition(int halfStones);
  void toggleAutoColour();
  /// "OK": stores the shown entry (or gives a half-built pair back); the dialog closes.
  void ok();

 private:
  /// After a change that stored the shown entry: its row stays selected.
  void keepShownSelected();

  Tournament& m_t;
  ForcedPairingForm m_core;
  int m_selFree = -1;
  int m_selPairing = -1;
};

}  // namespace talvoren
