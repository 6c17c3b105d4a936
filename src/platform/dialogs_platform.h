#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvoren {

/// The one-line text-input dialog as the platform shows it: a prompt above a field pre-filled with `initial`
/// that accepts at most `maxChars` characters. Answers the field's text on OK, nullopt on Cancel.
/// The rule that only L - 1 characters reach a buffer of size L lives in dialogs/text_input_form.h.
class TextInput {
 public:
  virtual ~TextInput() = default;
  virtual std::optional<std::string> editText(std::string_view prompt, std::string_view initial,
                                              std::size_t maxChars) = 0;
};

/// Answers text-input prompts from a queue (nullopt = Cancel; an empty queue cancels) and records the prompts
/// and pre-filled texts it was shown.
class ScriptedTextInput : public TextInput {
 public:
  struct Asked {
    std::string prompt;
    std::string initial;
    std::size_t maxChars;
  };

  void answerNext(std::optional<std::string> text) { m_answers.push_back(std::move(text)); }
  const std::vector<Asked>& asked() const { return m_asked; }

  std::optional<std::string> editText(std::string_view prompt, std::string_view initial,
                                      std::size_t maxChars) override {
    m_asked.push_back({std::string(prompt), std::string(initial), maxChars});
    if (m_answers.empty()) return std::nullopt;
    auto a = std::move(m_answers.front());
    m_answers.pop_front();
    return a;
  }

 private:
  std::deque<std::optional<std::string>> m_answers;
  std::vector<Asked> m_asked;
};

}  // namespace talvoren
