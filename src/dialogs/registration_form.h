#pragma once

// "Registration of Players" without any widget: the lists "Preliminary:" and "Final:" (rows in player-table order,
// each with the player index behind it), the one selected row, the moves between the lists and the buttons that
// create, view, search and delete players. Every change goes straight into the tournament; the main window
// recomputes after the dialog closes.
//
// Entry points (RegistrationForm): preliminaryRows/finalRows, preliminaryPlayers/finalPlayers, selectPreliminary,
// selectFinal, selectedPreliminary/selectedFinal, focus, selectionPlayer, doubleClickPreliminary,
// doubleClickFinal, pressNewPlayer, pressViewPlayer, pressSearchPlayer, pressDeletePlayer,
// pressDeleteAllPreliminary; "OK" only closes.

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/player_dialogs.h"
#include "model/tournament.h"
#include "platform/messages.h"

namespace talvoren {

/// Which list of the registration dialog has the input focus after a re-selection.
enum class RegistrationList { None, Preliminary, Final };

/// The state and the actions of "Registration of Players".
class RegistrationForm {
 public:
  static constexpr const char* Caption = "Registration of Players";
  static constexpr const char* PreliminaryLabel = "Preliminary:";
  static constexpr const char* FinalLabel = "Final:";
  static constexpr const char* NewPlayerButton = "New Player";
  static constexpr const char* ViewPlayerButton = "View Player";  // the default button
  static constexpr const char* SearchPlayerButton = "Search Player";
  static constexpr const char* DeletePlayerButton = "Delete Player";
  static constexpr const char* DeleteAllButton = "Delete all preliminary registrated Players";

  /// Set-up: both lists filled from the player table, no row selected.
  RegistrationForm(Tournament& t, MessageSink& messages, PlayerDialogs& dialogs);

  /// Rows ("Name (5 Kyu)") of the two lists, top to bottom, and the player index behind each row.
  const std::vector<std::string>& preliminaryRows() const { return m_preRows; }
  const std::vector<std::string>& finalRows() const { return m_finalRows; }
  const std::vector<int16_t>& preliminaryPlayers() const { return m_prePlayers; }
  const std::vector<int16_t>& finalPlayers() const { return m_finalPlayers; }

  /// The selected row of each list, −1 when none; at most one of the two is selected.
  int selectedPreliminary() const { return m_selPre; }
  int selectedFinal() const { return m_selFinal; }
  /// The list a re-selection gave the focus to (None until one did).
  RegistrationList focus() const { return m_focus; }

  /// The user selects a row (a row outside the list selects none); the other list's selection is cleared.
  void selectPreliminary(int row);
  void selectFinal(int row);
  /// The player of the selection: of the selected "Preliminary:" row, else of the selected "Final:" row, else −2.
  int selectionPlayer() const;

  /// Double-click on a "Preliminary:" row: the player becomes final (plays from the current round on) and
  /// moves to its place in "Final:". False for a row outside the list.
  bool doubleClickPreliminary(int row);
  /// Double-click on a "Final:" row: the player becomes preliminary (not playing in any round) unless he has an
  /// opponent in a round, which is refused with a message. Answers whether the player moved.
  bool doubleClickFinal(int row);

  /// "New Player": opens "Enter new player", recomputes, refills and selects the player that dialog left selected.
  void pressNewPlayer();
  /// "View Player": opens "View and change player-data" at the player of the selection (nothing without one).
  void pressViewPlayer();
  /// "Search Player": opens "Search for player", then recomputes, refills and re-selects.
  void pressSearchPlayer();
  /// "Delete Player": deletes the player of the selection without asking, refused with a message when he has an
  /// opponent in a round. Answers whether a player was deleted.
  bool pressDeletePlayer();
  /// "Delete all preliminary registrated Players": after OK to the warning, deletes every preliminary player
  /// together with his unwanted pairings. A preliminary player who has an opponent in a round is kept (deleting
  /// him would leave his opponents' records naming a player who is gone) and named in a message. Answers the
  /// number of players deleted.
  int pressDeleteAllPreliminary();

 private:
  Tournament& m_t;
  MessageSink& m_messages;
  PlayerDialogs& m_dialogs;
  std::vector<std::string> m_preRows, m_finalRows;
  std::vector<int16_t> m_prePlayers, m_finalPlayers;
  int m_selPre = -1;
  int m_selFinal = -1;
  RegistrationList m_focus = RegistrationList::None;

  /// Empties both lists and fills them again from the player table; no row stays selected.
  void refill();
  /// Selects tournament.selectedPlayer's row, in "Final:" first, and gives that list the focus.
  void reselect();
  /// Inserts player i into a list before the first row whose player i is placed before, else at the end.
  void insertOrdered(std::vector<std::string>& rows, std::vector<int16_t>& players, int i) const;
  /// Recompute, refill and re-select: what every button that opens a player dialog does after it.
  void afterDialog();
};

}  // namespace talvoren
