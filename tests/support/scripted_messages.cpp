#include "support/scripted_messages.h"

namespace talvoren {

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
