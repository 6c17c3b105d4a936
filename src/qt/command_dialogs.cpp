#include "command_dialogs.h"

namespace talvoren {

bool CommandDialogs::add(Cmd c, CommandDialog run) { return m_handlers.emplace(c, std::move(run)).second; }

bool CommandDialogs::run(Cmd c, MainFrame& frame, QWidget* parent) const {
  auto it = m_handlers.find(c);
  if (it == m_handlers.end()) return false;
  it->second(frame, parent);
  return true;
}

std::vector<Cmd> CommandDialogs::commands() const {
  std::vector<Cmd> out;
  for (const auto& [c, run] : m_handlers) out.push_back(c);
  return out;
}

const CommandDialogs& commandDialogs() {
  static const CommandDialogs registry = [] {
    CommandDialogs r;
    addParameterDialogs(r);
    addPlayerDialogs(r);
    addPairingDialogs(r);
    addEgdDialogs(r);
    addExtraDialogs(r);
    return r;
  }();
  return registry;
}

}  // namespace talvoren
