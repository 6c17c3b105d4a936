#pragma once

// "Unwanted Pairings" without any widget: the list of all players, the list of the tournament's unwanted pairings,
// the pair being shown or built (player 1, player 2), the forbidden check box and the delete button. Every change
// goes straight into the tournament's list (there is no Cancel); the pairing engine reads it at the next run.
//
// Entry points (UnwantedPairingsForm): playerRows, selectPlayer, doubleClickPlayer, unwantedRows, selectUnwanted,
// shownRecord, player1/player2 and their labels, forbiddenChecked/forbiddenEnabled, toggleForbidden, deleteEnabled,
// pressDelete, validUpToLabel; "OK" only closes.

#include <string>
#include <vector>

#include "model/tournament.h"
#include "platform/messages.h"

namespace talvoren {

/// The state and the actions of "Unwanted Pairings".
class UnwantedPairingsForm {
 public:
  static constexpr const char* Caption = "Unwanted Pairings";
  static constexpr const char* PlayersLabel = "All players:";
  static constexpr const char* UnwantedLabel = "Unwanted Pairings:";
  static constexpr const char* Player1Label = "Player 1:";
  static constexpr const char* Player2Label = "Player 2:";
  static constexpr const char* ValidUpToLabel = "Valid up to round:";
  static constexpr const char* ForbiddenBox = "Forbidden (if checked the pairing will be avoided under any costs)";
  static constexpr const char* DeleteButton = "Delete Unwanted Pairing";

  /// Set-up: no record shown; every player of the table, every record in list order.
  UnwantedPairingsForm(Tournament& t, MessageSink& messages);

  /// "All players:" rows ("Name (5k)"), one per player index.
  const std::vector<std::string>& playerRows() const { return m_playerRows; }
  /// Selected row of "All players:", −1 when none.
  int selectedPlayerRow() const { return m_selPlayer; }
  void selectPlayer(int row);
  /// Double-click on player row `row` (which selects it): the first click of a pair chooses player 1, the second
  /// adds the pair as a new unwanted record and shows it. Refused with a message when the pair already has a
  /// record (player 1 stays chosen) or 100 records exist (the display is cleared).
  void doubleClickPlayer(int row);

  /// "Unwanted Pairings:" rows ("A (5k) - B (2d) (u)"), one per record.
  const std::vector<std::string>& unwantedRows() const { return m_unwantedRows; }
  /// Selected row of "Unwanted Pairings:", −1 when none (it is the shown record's row).
  int selectedUnwantedRow() const { return m_shown; }
  /// The user selects a record row: that record is shown (a row outside the list shows none).
  void selectUnwanted(int row);

  /// Index of the shown record in the tournament's list, −1 when none.
  int shownRecord() const { return m_shown; }
  /// The two players of the shown or half-built pair, −2 when not chosen.
  int player1() const { return m_player1; }
  int player2() const { return m_player2; }
  /// The labels after "Player 1:" and "Player 2:" ("Name (5 Kyu)"), empty when not chosen.
  std::string player1Label() const { return labelOf(m_player1); }
  std::string player2Label() const { return labelOf(m_player2); }
  /// "all rounds", or "not implemented yet" for a shown record valid up to a particular round.
  std::string validUpToLabel() const;

  /// The forbidden check box: checked for a shown forbidden record, enabled only while a record is shown.
  bool forbiddenChecked() const { return m_forbiddenChecked; }
  bool forbiddenEnabled() const { return m_shown >= 0; }
  /// A click on the check box: the shown record switches between forbidden and merely unwanted and its row is
  /// rewritten in place. False (nothing changed) when no record is shown.
  bool toggleForbidden();

  /// "Delete Unwanted Pairing" is enabled while a record is shown or player 1 alone is chosen.
  bool deleteEnabled() const { return m_deleteEnabled; }
  /// Deletes the shown record and shows the one now at its position (or the new last, or none); with only player
  /// 1 chosen, forgets him.
  void pressDelete();

 private:
  Tournament& m_t;
  MessageSink& m_messages;
  std::vector<std::string> m_playerRows;
  std::vector<std::string> m_unwantedRows;
  int m_selPlayer = -1;
  int m_shown = -1;
  int m_player1 = NoOpponent;
  int m_player2 = NoOpponent;
  bool m_forbiddenChecked = false;
  bool m_deleteEnabled = false;

  /// Shows record k (−1 or a bad index: none): both players, the check box and its state, the delete button,
  /// the valid-up-to label and the row selection.
  void show(int k);
  void setPlayer1(int p);
  std::string labelOf(int p) const;
};

}  // namespace talvoren
