#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/tournament.h"
#include "platform/messages.h"

namespace talvoren {

/// The dialog "Forced Pairings in Round..." without its widgets: it assembles pairings from the free
/// players of the current round (and the BYE), chooses their colours and handicap, and changes or
/// deletes pairings of the list. Every change goes into the tournament at once; the caller recomputes
/// after ok().
class ForcedPairingForm {
 public:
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

/// Who takes Black in a handicap game of a and b (−1: the BYE): the weaker by reported strength, at equal
/// strength the one with the lower McMahon score before the current round; a when they are equal or
/// either is the BYE.
int handicapBlack(const Tournament& t, int a, int b);

/// The forced pairing of players a and b (−1: the BYE) as the dialog makes it with a chosen first:
/// asks when they met, chooses colours and handicap, inserts. Answers the new pairing's index, or −1
/// when a player is not free or the question was answered No. The caller recomputes.
int forcePairing(Tournament& t, int a, int b, MessageSink& messages);

/// Deletes pairing k of the current round and returns its players to the free list, as "Delete Pair"
/// does. Answers false for a position outside the list. The caller recomputes.
bool deletePairing(Tournament& t, int k, MessageSink& messages);

}  // namespace talvoren
