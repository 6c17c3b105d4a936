#pragma once
// Message boxes answered from a script, for the tests and the benchmarks: every message is recorded with its
// caption, buttons and question name.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"

namespace talvoren {

/// Answers from a queue and records every message shown. When the queue is empty a question gets
/// its default answer (Yes for Yes/No sets, Ok otherwise) so that scripted runs never block.
class ScriptedMessages : public MessageSink {
 public:
  using Shown = ShownMessage;

  Answer show(std::string_view text, std::string_view caption, Buttons buttons) override;
  Answer ask(Question q, std::string_view text, std::string_view caption, Buttons buttons) override {
    const Answer a = show(text, caption, buttons);
    m_shown.back().question = q;
    return a;
  }

  /// The next question is answered with `a`.
  void answerNext(Answer a) { m_answers.push_back(a); }
  /// Default answer of questions when nothing is queued.
  void setDefaultAnswer(Answer a) {
    m_default = a;
    m_hasDefault = true;
  }

  /// Every message shown since the last clear(), oldest first.
  const std::vector<Shown>& shown() const { return m_shown; }
  /// Text of the last message, empty when none was shown.
  std::string lastText() const { return m_shown.empty() ? std::string() : m_shown.back().text; }
  /// Caption of the last message, empty when none was shown.
  std::string lastCaption() const { return m_shown.empty() ? std::string() : m_shown.back().caption; }
  /// Forgets the messages shown; queued answers stay.
  void clear() { m_shown.clear(); }

 private:
  std::deque<Answer> m_answers;
  std::vector<Shown> m_shown;
  Answer m_default = Answer::Yes;
  bool m_hasDefault = false;
};

}  // namespace talvoren
