#pragma once
// "Players from the EGD rating list": the director types part of a surname, given name, PIN, club or country,
// the list below shows the players that match, and he adds one of them or all that match.

#include <string>
#include <vector>

#include "model/tournament.h"
#include "platform/messages.h"
#include "reports/egd_rating_list.h"

namespace talvoren {

class EgdImportForm {
 public:
  /// The list must outlive the form.
  EgdImportForm(Tournament& t, const EgdRatingList& list) : m_t(t), m_list(list) {}

  static constexpr const char* Caption = "Players from the EGD rating list";
  /// Rows the list box shows at most; the status line tells how many more match.
  static constexpr std::size_t MaxShown = 300;

  /// A new search text (Windows-1252): the matches follow it, the selection is cleared.
  void setQuery(std::string_view query);
  /// Entry indices of the matches, in the list's order.
  const std::vector<int>& matches() const { return m_matches; }
  /// The rows of the list box: the first MaxShown matches as "Surname Given  5k  DE  Club  PIN  GoR" with tabs.
  std::vector<std::string> rows() const;
  /// "12 players match", "No player matches", "300 of 2598 players shown: type more", or the list's size
  /// and date before anything is typed.
  std::string status() const;

  /// Selects row k of rows() (−1: none).
  void select(int k) {
    m_selected = k >= 0 && static_cast<std::size_t>(k) < std::min(m_matches.size(), MaxShown) ? k : -1;
  }
  int selected() const { return m_selected; }
  bool canAdd() const { return m_selected >= 0; }
  bool canAddAll() const { return !m_matches.empty(); }

  /// Adds the selected player (the duplicate question on `messages`); answers whether he was added.
  bool addSelected(MessageSink& messages);
  /// Adds every match, each with its duplicate question; stops at a full table. Answers how many were added.
  int addAllMatching(MessageSink& messages);
  /// Players added since the form opened.
  int added() const { return m_added; }

 private:
  Tournament& m_t;
  const EgdRatingList& m_list;
  std::string m_query;
  std::vector<int> m_matches;
  int m_selected = -1;
  int m_added = 0;
};

}  // namespace talvoren
