#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace talvoren {

/// A plain observer of the open tournament: whatever shows it (the views, the window title) connects once; the
/// main frame fires after every command and every edit made in a view has ended, so a view never refreshes from
/// the widget that made the change.
class ChangeSignal {
 public:
  using Slot = std::function<void()>;

  /// Adds `slot`; answers the id that disconnect takes.
  int connect(Slot slot) {
    m_slots.emplace_back(++m_lastId, std::move(slot));
    return m_lastId;
  }
  /// Removes the slot with id `id` (an unknown id does nothing).
  void disconnect(int id) {
    std::erase_if(m_slots, [id](const auto& s) { return s.first == id; });
  }
  /// Calls every slot in the order they were connected.
  void fire() const {
    const auto current = m_slots;  // a slot may disconnect itself
    for (const auto& s : current) s.second();
  }

 private:
  std::vector<std::pair<int, Slot>> m_slots;
  int m_lastId = 0;
};

}  // namespace talvoren
