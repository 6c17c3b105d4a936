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

Answer QuietMessages::show(std::string_view, std::string_view, Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return Answer::Ok;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
      return Answer::Cancel;
    case Buttons::YesNo:
      return Answer::No;
  }
  return Answer::Cancel;
}

int QuietMessages::choose(std::string_view, std::string_view, const std::vector<std::string>&) { return -1; }

}  // namespace talvoren
