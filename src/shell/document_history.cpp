#include "shell/document_history.h"

#include <algorithm>

namespace talvoren {

DocumentHistory::Delta DocumentHistory::between(const std::string& from, const std::string& to,
                                                std::string_view name) {
  Delta d;
  d.name = std::string(name);
  const std::size_t limit = std::min(from.size(), to.size());
  while (d.head < limit && from[d.head] == to[d.head]) ++d.head;
  while (d.tail < limit - d.head && from[from.size() - 1 - d.tail] == to[to.size() - 1 - d.tail]) ++d.tail;
  d.middle = to.substr(d.head, to.size() - d.head - d.tail);
  return d;
}

std::string DocumentHistory::apply(const Delta& d, const std::string& from) {
  std::string to;
  to.reserve(d.head + d.middle.size() + d.tail);
  to.append(from, 0, d.head);
  to.append(d.middle);
  to.append(from, from.size() - d.tail, d.tail);
  return to;
}

void DocumentHistory::reset(std::string state) {
  clear();
  m_current = std::move(state);
}

void DocumentHistory::clear() {
  m_undo.clear();
  m_redo.clear();
  m_current.clear();
}

bool DocumentHistory::record(std::string_view name, std::string state) {
  if (state == m_current) return false;
  m_undo.push_back(between(state, m_current, name));
  if (m_undo.size() > m_levels) m_undo.pop_front();
  m_redo.clear();
  m_current = std::move(state);
  return true;
}

const std::string& DocumentHistory::undo() {
  Delta back = std::move(m_undo.back());
  m_undo.pop_back();
  std::string before = apply(back, m_current);
  m_redo.push_back(between(before, m_current, back.name));
  m_current = std::move(before);
  return m_current;
}

const std::string& DocumentHistory::redo() {
  Delta forward = std::move(m_redo.back());
  m_redo.pop_back();
  std::string after = apply(forward, m_current);
  m_undo.push_back(between(after, m_current, forward.name));
  m_current = std::move(after);
  return m_current;
}

std::size_t DocumentHistory::keptBytes() const {
  std::size_t n = m_current.size();
  for (const Delta& d : m_undo) n += d.middle.size() + d.name.size();
  for (const Delta& d : m_redo) n += d.middle.size() + d.name.size();
  return n;
}

}  // namespace talvoren
