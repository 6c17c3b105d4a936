#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dialogs_platform.h"

namespace talvoren {

/// The one-line text-input dialog on a caller-owned text: shows `prompt` and the text, and on OK copies at most
/// `capacity` characters (the buffer's size less its terminator) back into `text`; Cancel leaves `text` as it was.
/// Answers whether OK was pressed (callers that go on the same way after both find the old text after Cancel).
bool inputText(TextInput& input, std::string_view prompt, std::string& text, std::size_t capacity);

}  // namespace talvoren
