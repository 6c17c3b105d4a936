#pragma once

// "Forced Pairings in Round ..." without its widgets, in two layers. ForcedPairingForm is the pair being built:
// choosing both players, the question for players who met, colours and handicap (pairing/forced_pairing.h), insert
// and delete. ForcedPairingsDialogForm adds what the dialog shows on top: the two lists ("Free players:" with its
// "BYE" row and "Forced pairings:") with their selections, the captions, the buttons and boxes. Every change goes
// into the tournament at once; there is no Cancel. The caller recomputes after ok().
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

/// The dialog "Forced Pairings in Round..." without its widgets: it assembles pairings from the free
/// players of the current round (and the BYE), chooses their colours and handicap, and changes or
/// deletes pairings of the list. Every change goes into the tournament at once; the caller recomputes
/// after ok().
class ForcedPairingForm {
 public:
  /// What the letters after a pairing in its list mean (the list's tooltip and the guide say it).
  static constexpr const char* LettersExplained =
      "F: forced (paired by hand; Make Pairing leaves it alone), H: handicap game, NR: no result yet. "
      "They stand together, as in FNR: a forced game without result.";
  /// The shown entry while a pairing is being assembled.
  static constexpr int NewEntry = -1;
  /// Black or white not chosen yet.
  static constexpr int None = NoOpponent;
  static constexpr int MaxHandicap = 28;  // the handicap scroll bar, half stones

  /// Opens on pairing `shown` (a position of the pairing list, or NewEntry).
  ForcedPairingForm(Tournament& t, MessageSink& messages, int shown = NewEntry);

  /// "Free players:": one row per free player, then "BYE" while that row is present.
  std::vector<std::string> freeRows() const;
  /// Player of free row `row` (−1 for the "BYE" row), or None when there is no such row.
  int freeRowPlayer(int row) const;
  /// Row of player p (−1: the "BYE" row) in "Free players:", or −1 when it is not there.
  int freeRowOf(int p) const;
  /// "Forced pairings:": "Black - White F/H/NR" for every pairing of the round.
  std::vector<std::string> pairingRows() const;

  /// The shown entry (a position of the pairing list, or NewEntry) and its black, white (a player, −1 the
  /// BYE, None), flags, handicap in half stones and the handicap scroll bar.
  int shownEntry() const { return m_shown; }
  int black() const { return m_black; }
  int white() const { return m_white; }
  uint16_t flags() const { return m_flags; }
  int16_t handicap() const { return m_handicap; }
  int scrollPosition() const { return m_scroll; }
  bool evenGameChecked() const { return !(m_flags & GameFlags::HandicapGame); }
  bool handicapAutoChecked() const;
  bool handicapUserChecked() const;
  bool autoColour() const { return m_t.autoColor != 0; }

  /// "MMS:", or "Wins:" in a Swiss tournament.
  std::string scoreCaption() const;
  /// Label of the black or white side: "First Surname (5 Kyu)", "BYE", or empty while none.
  std::string sideLabel(int side) const;
  /// Score beside it: the MMS before the current round, "?" for the BYE, empty while none.
  std::string sideScore(int side) const;
  /// "<handicap> Stones" beside "Handicap (Auto):" (the rule's value) and "Handicap (User):".
  std::string autoHandicapLabel() const;
  std::string userHandicapLabel() const;

  /// Double-click on free row `row`: the player becomes Black, or White of the half-built pairing
  /// (asking "These players already played each other.\nMatch anyway?" when they met). A complete pair
  /// gets its colours and handicap (a user handicap as the scroll bar shows it, chosen before or after the
  /// players; with auto-colour the weaker player of a handicap game takes Black) and is inserted. Answers
  /// false when nothing was assigned.
  bool chooseFree(int row);
  /// Double-click on a row of "Forced pairings:": stores the shown entry, then shows that pairing.
  void chooseForced(int row);

  /// "Change colors", "Delete Pair", "Clear Fields", "OK".
  void changeColours();
  void deletePair();
  void clearFields();
  void ok() { clearFields(); }

  /// The handicap choices: "Even game", "Handicap (Auto):", "Handicap (User):", the scroll bar (0 … 28
  /// half stones, then as "Handicap (User):").
  void evenGame();
  void handicapAuto();
  void handicapUser();
  void setScrollPosition(int halfStones);
  /// "Auto-Color": toggles the tournament's option.
  void toggleAutoColour();

 private:
  void show(int entry);
  void updateHandicap();
  void store();
  void markRederive(int p, uint16_t more = 0);

  Tournament& m_t;
  MessageSink& m_messages;
  int m_shown = NewEntry;
  int m_black = None;
  int m_white = None;
  uint16_t m_flags = 0;
  int16_t m_handicap = 0;
  int m_scroll = 0;
  bool m_byeRow = true;
};

/// The forced pairing of players a and b (−1: the BYE) as the dialog makes it with a chosen first:
/// asks when they met, chooses colours and handicap, inserts. Answers the new pairing's index, or −1
/// when a player is not free or the question was answered No. The caller recomputes.
int forcePairing(Tournament& t, int a, int b, MessageSink& messages);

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
