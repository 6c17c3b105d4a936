#pragma once

#include <string>
#include <vector>

#include "model/tournament.h"
#include "platform/dialogs_platform.h"
#include "platform/messages.h"

namespace talvoren {

/// Which of the tournament's two name lists a NameListForm edits.
enum class NameListKind { Countries, Clubs };

/// The "View/edit countries" and "View/edit clubs" dialogs: the list in list order (placeholder first) with one
/// selected row, and the rename / delete / add buttons. Every change goes straight into the tournament; the main
/// window marks it modified afterwards.
class NameListForm {
 public:
  NameListForm(Tournament& t, NameListKind kind, MessageSink& messages, TextInput& input);

  /// "View/edit countries" or "View/edit clubs".
  std::string caption() const;
  /// "Known countries:" or "Known clubs:".
  std::string listLabel() const;
  /// The buttons: rename, delete, add ("Rename country", "Delete country", "Add new country", or the club texts).
  std::string renameLabel() const;
  std::string deleteLabel() const;
  std::string addLabel() const;

  /// The list rows (row 0 = position 1, the placeholder).
  const std::vector<std::string>& rows() const { return m_rows; }
  /// Selected row, −1 when none.
  int selected() const { return m_selected; }
  /// Selects a row (−1 or out of range: no selection).
  void select(int row);

  /// "Rename ...": asks "New name:" pre-filled with the name; an unchanged text does nothing.
  void renameSelected();
  /// Double-click on a row: selects it and renames it.
  void doubleClick(int row);
  /// "Delete ...": refuses the placeholder, asks when players have the entry, then gives them the placeholder.
  void deleteSelected();
  /// "Add new ...": asks "New Country:" / "New Club:"; an existing name (any letter case) is only selected.
  void addNew();

 private:
  Tournament& m_t;
  NameListKind m_kind;
  MessageSink& m_messages;
  TextInput& m_input;
  std::vector<std::string> m_rows;
  int m_selected = -1;

  void fill();
  std::size_t capacity() const;
  bool anyPlayerHas(int position) const;
};

}  // namespace talvoren
