#pragma once

// "Select Super-Bar-Members" without any widget: the players of the top-bar group split into the two lists by
// their SuperBar flag, and the double-clicks that move a player from one to the other. A move takes effect at once
// (there is no Cancel); the main window recomputes the start scores after the dialog closes.
//
// Entry points (SuperBarForm): topRows/superRows, topPlayers/superPlayers, selectTop, selectSuper, selectedTop/
// selectedSuper, doubleClickTop, doubleClickSuper; "OK" only closes.

#include <cstdint>
#include <string>
#include <vector>

#include "model/tournament.h"

namespace talvoren {

/// The state and the actions of "Select Super-Bar-Members".
class SuperBarForm {
 public:
  static constexpr const char* Caption = "Select Super-Bar-Members";
  static constexpr const char* TopLabel = "Players in the Top-Bar-Group:";
  static constexpr const char* SuperLabel = "Players in the Super-Bar-Group:";

  /// Set-up: the players with TopBarGroup, in table order, without SuperBar left and with it right. Players
  /// outside the top-bar group are not shown, whatever their SuperBar flag says.
  explicit SuperBarForm(Tournament& t);

  /// Rows ("Name (3 Dan)") and the player index behind each row.
  const std::vector<std::string>& topRows() const { return m_topRows; }
  const std::vector<std::string>& superRows() const { return m_superRows; }
  const std::vector<int16_t>& topPlayers() const { return m_topPlayers; }
  const std::vector<int16_t>& superPlayers() const { return m_superPlayers; }

  /// Selected row of each list, −1 when none; selecting in one list clears the other.
  int selectedTop() const { return m_selTop; }
  int selectedSuper() const { return m_selSuper; }
  void selectTop(int row);
  void selectSuper(int row);

  /// Double-click on a top-bar row: the player joins the super-bar group (his row goes to the end of the right
  /// list) and his start score is marked for the recompute. False for a row outside the list.
  bool doubleClickTop(int row);
  /// Double-click on a super-bar row: the player leaves the super-bar group (row to the end of the left list).
  bool doubleClickSuper(int row);

 private:
  Tournament& m_t;
  std::vector<std::string> m_topRows, m_superRows;
  std::vector<int16_t> m_topPlayers, m_superPlayers;
  int m_selTop = -1;
  int m_selSuper = -1;

  /// Moves row `row` of one list to the end of the other, setting or clearing SuperBar.
  bool move(std::vector<std::string>& fromRows, std::vector<int16_t>& fromPlayers, std::vector<std::string>& toRows,
            std::vector<int16_t>& toPlayers, int row, bool superBar);
};

}  // namespace talvoren
