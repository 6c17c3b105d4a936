#pragma once

// Undo and redo of the open document as whole-document snapshots: the bytes the file writer makes of it.
// A snapshot is kept as the difference to its neighbour (what lies between the common beginning and the
// common end), so that a result entered in a large tournament costs a little more than the bytes it changed.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace talvoren {

class DocumentHistory {
 public:
  /// Keeps at most `levels` undo steps; the oldest one goes first.
  explicit DocumentHistory(std::size_t levels = 100) : m_levels(levels) {}

  /// Starts over at `state` (a document opened or made): nothing to undo or redo.
  void reset(std::string state);
  /// Forgets everything (no document).
  void clear();
  /// The document is now `state` after the change called `name`. Answers false, recording nothing, when the
  /// state equals the current one; otherwise the redo steps are dropped.
  bool record(std::string_view name, std::string state);

  bool canUndo() const { return !m_undo.empty(); }
  bool canRedo() const { return !m_redo.empty(); }
  /// The name of the change that undo or redo takes back or repeats ("" when there is none).
  std::string undoName() const { return m_undo.empty() ? std::string() : m_undo.back().name; }
  std::string redoName() const { return m_redo.empty() ? std::string() : m_redo.back().name; }
  /// Steps back one change and answers the state before it (the current state becomes a redo step).
  /// Precondition: canUndo().
  const std::string& undo();
  /// Repeats the change undone last and answers the state after it. Precondition: canRedo().
  const std::string& redo();
  /// The document as last recorded.
  const std::string& current() const { return m_current; }
  /// Bytes the kept steps take (for the benchmarks).
  std::size_t keptBytes() const;

 private:
  /// How to make one state from its neighbour: keep `head` bytes of the start and `tail` of the end and put
  /// `middle` between them.
  struct Delta {
    std::string name;
    std::size_t head = 0;
    std::size_t tail = 0;
    std::string middle;
  };
  static Delta between(const std::string& from, const std::string& to, std::string_view name);
  static std::string apply(const Delta& d, const std::string& from);

  std::deque<Delta> m_undo;  // each makes the state before its change from the state after it
  std::vector<Delta> m_redo;  // each makes the state after its change from the state before it
  std::string m_current;
  std::size_t m_levels;
};

}  // namespace talvoren
