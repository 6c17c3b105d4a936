#pragma once
// The rules of the "Print Winners" dialog: places, minimum wins, automatic calculation, "No names twice"
// and the list of winner groups.
//
// Entry point: PrintWinnersForm.

#include <functional>
#include <string>
#include <vector>

#include "model/tournament.h"
#include "platform/messages.h"
#include "reports/print_job.h"

namespace talvoren {

class WinnerGroupForm;

inline constexpr const char* WinnerGroupsInconsistentMessage = "Inconsistance in the WinnerGroups-List!";

class PrintWinnersForm {
 public:
  /// Opens on the tournament's winner settings; −1 values show the automatic ones (and check
  /// "Automatic calculation" for the places).
  explicit PrintWinnersForm(Tournament& t);

  // ---- "Places up to:" (range 1 … number of players; 0 … 0 without players)
  int places() const { return m_places; }
  int placesMin() const { return m_t.playerCount() > 0 ? 1 : 0; }
  int placesMax() const { return m_t.playerCount(); }
  void setPlaces(int v);
  std::string placesDisplay() const { return std::to_string(m_places); }

  // ---- "Winners with at least #wins:" in half wins (range 0 … 2 × currentRound)
  int minWins() const { return m_minWins; }
  int minWinsMax() const { return 2 * m_t.currentRound; }
  void setMinWins(int v);
  /// The value as a score text: 3 half wins show "1½".
  std::string minWinsDisplay() const;

  // ---- check boxes
  bool automatic() const { return m_automatic; }
  /// Only toggles the box; moving a scroll bar does not uncheck it either.
  void clickAutomatic() { m_automatic = !m_automatic; }
  bool noNamesTwice() const { return m_t.winnersNoNamesTwice == 1; }
  /// Toggles "No names twice" and stores it in the tournament at once.
  void clickNoNamesTwice();

  // ---- "Groups:"
  /// One line per group, its text form ("7 Dan to 35 Kyu"), in list order.
  std::vector<std::string> groupLines() const;
  int selectedGroup() const { return m_selected; }
  void selectGroup(int k) { m_selected = k; }
  /// "Add": appends a group with the defaults (stored at once).
  void add();
  /// "Remove": removes the selected group; a selection without a group shows "Inconsistance in the
  /// WinnerGroups-List!" ("My Error!"). Nothing happens without a selection.
  void remove(MessageSink& messages);
  /// "Edit" or a double click: runs "Define Winner-Group" (`define` shows it) on the selected group,
  /// which stays selected. The same message as Remove when the group is missing.
  void edit(MessageSink& messages, const std::function<void(WinnerGroupForm&)>& define);

  // ---- buttons
  /// "Close": stores places and minimum wins (−1 both when "Automatic calculation" is checked).
  void close();
  /// "OK": stores as Close, then prints with the dialog's values.
  PrintResult ok(const std::function<PrintResult(int places, int minWins)>& print);

 private:
  Tournament& m_t;
  int m_places = 0;
  int m_minWins = 0;
  bool m_automatic = false;
  int m_selected = -1;

  WinnerGroup* group(int k);
};

}  // namespace talvoren
