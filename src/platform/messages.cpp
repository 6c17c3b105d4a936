#include "platform/messages.h"

namespace talvoren {

int MessageSink::choose(std::string_view text, std::string_view caption, const std::vector<std::string>& labels) {
  std::string full(text);
  const char* keys[] = {"Yes", "No", "Cancel"};
  for (std::size_t k = 0; k < labels.size() && k < 3; ++k) full += std::string("\n") + keys[k] + ": " + labels[k];
  switch (show(full, caption, labels.size() <= 2 ? Buttons::YesNo : Buttons::YesNoCancel)) {
    case Answer::Yes:
    case Answer::Ok:
      return 0;
    case Answer::No:
      return 1;
    case Answer::Cancel:
      return labels.size() > 2 ? 2 : -1;
  }
  return -1;
}

Answer ScriptedMessages::show(std::string_view text, std::string_view caption, Buttons buttons) {
  m_shown.push_back({std::string(text), std::string(caption), buttons});
  if (!m_answers.empty()) {
    Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
  }
  if (m_hasDefault) return m_default;
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
      return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
      return Answer::Yes;
  }
  return Answer::Ok;
}

}  // namespace talvoren
