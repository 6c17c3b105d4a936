#include "dialogs/text_input_form.h"

#include "model/text.h"

namespace talvoren {

bool inputText(TextInput& input, std::string_view prompt, std::string& text, std::size_t capacity) {
  auto typed = input.editText(prompt, text, capacity);
  if (!typed) return false;
  // The field already holds no more than `capacity` characters on a real screen; a scripted answer may not.
  text = capped(*typed, capacity);
  return true;
}

}  // namespace talvoren
