#include <algorithm>
#include <cctype>

#include "cli/command.h"
#include "dialogs/player_entry_form.h"
#include "model/text.h"
#include "model/text_conversion.h"

namespace talvoren::cli {

// Goes through ask with Question::None, so only a rule for every question can answer a plain
// message.
Answer CliMessages::show(std::string_view text, std::string_view caption, Buttons buttons) {
  return ask(Question::None, text, caption, buttons);
}

Answer CliMessages::ask(Question q, std::string_view text, std::string_view caption, Buttons buttons) {
  // Stores copies, because the views may point to text that ends with the caller's statement.
  m_shown.push_back({std::string(text), std::string(caption), buttons, q});
  return answerFor(q, buttons);
}

bool CliMessages::asked(Question q) const {
  return std::any_of(m_shown.begin(), m_shown.end(), [q](const Shown& s) { return s.question == q; });
}

// Searches the rules twice from newest to oldest, first for this question and then for the general
// rules. With no match the box is declined, except that a lone Ok button gives Ok.
Answer CliMessages::answerFor(Question q, Buttons buttons) const {
  // A rule for this very question wins over a rule for every question; among equals the latest.
  const Rule* rule = nullptr;
  for (auto it = m_rules.rbegin(); it != m_rules.rend() && !rule; ++it)
    if (q != Question::None && it->question == q) rule = &*it;
  // Also the only search that can match for a plain message, as the first loop skips
  // Question::None.
  for (auto it = m_rules.rbegin(); it != m_rules.rend() && !rule; ++it)
    if (it->question == Question::None) rule = &*it;
  if (rule) {
    const Answer a = rule->answer;
    // Map the chosen answer onto the buttons that are really there.
    switch (buttons) {
      case Buttons::Ok:
        return Answer::Ok;
      case Buttons::OkCancel:
        // A rule that says Yes presses Ok on this box, while No and Cancel both press Cancel.
        return (a == Answer::Yes || a == Answer::Ok) ? Answer::Ok : Answer::Cancel;
      case Buttons::YesNo:
        return (a == Answer::Yes || a == Answer::Ok) ? Answer::Yes : Answer::No;
      case Buttons::YesNoCancel:
        // Only Ok needs mapping here; No and Cancel stay different answers, unlike in the
        // two-button boxes.
        return a == Answer::Ok ? Answer::Yes : a;
    }
  }
  switch (buttons) {
    case Buttons::Ok:
      return Answer::Ok;
    case Buttons::OkCancel:
      return Answer::Cancel;
    case Buttons::YesNo:
      return Answer::No;
    case Buttons::YesNoCancel:
      return Answer::Cancel;
  }
  return Answer::Cancel;
}

// Joins the recorded texts, oldest first, into one line; an empty caption selects every message.
std::string CliMessages::joined(std::string_view caption) const {
  std::string line;
  for (const Shown& s : m_shown) {
    if (!caption.empty() && s.caption != caption) continue;
    std::string text = s.text;
    // Line breaks become spaces one by one, so a "\r\n" pair leaves two spaces.
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    if (!line.empty()) line += " ";
    line += text;
  }
  return toTerminalText(line);
}

// Tells an option that was not given (nullopt) from one given with an empty value.
std::optional<std::string> ParsedArgs::value(const std::string& name) const {
  auto it = options.find(name);
  if (it == options.end()) return std::nullopt;
  return it->second;
}

// Prefers the list of a repeated option and falls back to its single value; an absent option gives
// an empty list.
std::vector<std::string> ParsedArgs::values(const std::string& name) const {
  auto it = repeated.find(name);
  if (it != repeated.end()) return it->second;
  auto one = options.find(name);
  return one == options.end() ? std::vector<std::string>{} : std::vector<std::string>{one->second};
}

// `what` names the option or key in front of the message. A problem stops the command, whereas a
// note is only collected and the converted text is still used.
std::optional<std::string> toDocumentText(Context& ctx, std::string_view utf8, const std::string& what) {
  TypedText typed = convertTypedText(utf8);
  if (!typed.ok()) {
    ctx.fail(what + ": " + typed.problem);
    return std::nullopt;
  }
  if (!typed.note.empty()) ctx.notes += what + ": " + typed.note + "\n";
  return typed.text;
}

// Expects Windows-1252 input. Text that is UTF-8 already, such as a file path, must not pass
// through here, or its non-ASCII characters are encoded twice.
std::string toTerminalText(std::string_view cp1252) { return cp1252ToUtf8(cp1252); }

std::optional<long> parseInteger(std::string_view text) {
  std::size_t k = 0;
  bool negative = false;
  if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
    negative = text[k] == '-';
    ++k;
  }
  // Refuses an empty text and a sign without digits.
  if (k == text.size()) return std::nullopt;
  long value = 0;
  for (; k < text.size(); ++k) {
    if (text[k] < '0' || text[k] > '9') return std::nullopt;
    value = value * 10 + (text[k] - '0');
    if (value > 2000000000L) return std::nullopt;
  }
  return negative ? -value : value;
}

// Returns quarter points, the unit in which the tournament stores these values: "32.5" gives 32 *
// 4 + 2 = 130.
std::optional<int> parseHalfPoints(std::string_view text) {
  std::string s(text);
  int half = 0;
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".5") == 0) {
    half = 2;
    s.resize(s.size() - 2);
  } else if (s.size() >= 2 && s.compare(s.size() - 2, 2, "\xC2\xBD") == 0) {  // "½" in UTF-8
    half = 2;
    s.resize(s.size() - 2);
  }
  // The suffix is cut off by now, so ".5" arrives here empty. Signs are refused here because
  // parseInteger would accept them.
  if (s.empty() || s[0] == '-' || s[0] == '+') return std::nullopt;
  auto n = parseInteger(s);
  // The limit keeps the largest result at 8000 * 4 + 2 = 32002, which fits the int16_t fields that
  // callers store it in.
  if (!n || *n > 8000) return std::nullopt;
  return static_cast<int>(*n) * 4 + half;
}

std::optional<bool> parseSwitch(std::string_view text) {
  std::string lower;
  // std::tolower is undefined for negative values other than EOF, hence the cast before the call.
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "1" || lower == "yes" || lower == "on" || lower == "true") return true;
  if (lower == "0" || lower == "no" || lower == "off" || lower == "false") return false;
  return std::nullopt;
}

namespace {

// Serves both directions: criteriaText prints these keys and parseCriteria compares with them, so
// a printed list can be typed in again.
const char* criterionKey(int code) {
  switch (code) {
    case CritMms:
      return "mms";
    case CritSos:
      return "sos";
    case CritSosos:
      return "sosos";
    case CritSodos:
      return "sodos";
    case CritCuss:
      return "cuss";
    case CritSos2w:
      return "sos2w";
    case CritWins:
      return "wins";
    default:
      return "?";
  }
}

}  // namespace

std::string criteriaText(const std::array<int16_t, MaxCriteria>& criteria) {
  std::string text;
  for (int16_t c : criteria) {
    if (c == EndOfCriteria) break;
    if (!text.empty()) text += ",";
    text += criterionKey(c);
  }
  return text.empty() ? std::string("none") : text;
}

// Returns the error text, or nullopt on success. `criteria` is written only after the whole list
// has been accepted.
std::optional<std::string> parseCriteria(std::string_view text, std::array<int16_t, MaxCriteria>& criteria) {
  std::array<int16_t, MaxCriteria> list{};
  std::size_t count = 0;
  if (text != "none") {
    std::size_t start = 0;
    // With <= a trailing comma still yields a last, empty item: "mms," continues at start 4 with
    // size 4 and is refused as an unknown criterion.
    while (start <= text.size()) {
      std::size_t comma = text.find(',', start);
      std::string item(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
      int code = 0;
      for (int c = CritMms; c <= CritWins; ++c) {
        if (item == criterionKey(c)) code = c;
      }
      if (code == 0) return "unknown criterion \"" + item + "\" (mms, sos, sosos, sodos, cuss, sos2w, wins)";
      for (std::size_t k = 0; k < count; ++k) {
        if (list[k] == code) return "criterion " + item + " is listed twice";
      }
      if (count == MaxCriteria) return std::string("at most 8 criteria");
      list[count++] = static_cast<int16_t>(code);
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  criteria = list;
  return std::nullopt;
}

// Returns the player's index, which is what t->player() takes, not the number that was typed.
std::optional<int> findPlayerByNumber(Context& ctx, std::string_view numberText) {
  auto n = parseInteger(numberText);
  if (!n || *n < 1) {
    ctx.fail("\"" + std::string(numberText) + "\" is not a player number");
    return std::nullopt;
  }
  for (int i = 0; i < ctx.t->playerCount(); ++i) {
    if (ctx.t->player(i).number == *n) return i;
  }
  ctx.fail("no player with number " + std::to_string(*n));
  return std::nullopt;
}

std::string playerLabel(const Tournament& t, int index) {
  const TPlayer& p = t.player(index);
  return toTerminalText(p.displayName()) + " (#" + std::to_string(p.number) + ")";
}

// Rounds count from 1, and the upper limit is the tournament's present number of rounds.
std::optional<int> parseRound(Context& ctx, std::string_view text) {
  auto r = parseInteger(text);
  if (!r || *r < 1 || *r > ctx.t->numberOfRounds) {
    ctx.fail("\"" + std::string(text) + "\" is not a round of this tournament (1 to " +
             std::to_string(ctx.t->numberOfRounds) + ")");
    return std::nullopt;
  }
  return static_cast<int>(*r);
}

// Matches the whole text exactly, including case; a result by default may be typed with or without
// the space and brackets.
std::optional<uint16_t> parseResultText(std::string_view text) {
  struct Entry {
    std::string_view text;
    uint16_t bit;
  };
  static constexpr Entry table[] = {
      {"?-?", GameFlags::NoResult},
      {"1-0", GameFlags::BlackWins},
      {"0-1", GameFlags::WhiteWins},
      {"jigo", GameFlags::Jigo},
      {"1-0!", GameFlags::BlackWinsByDefault},
      {"1-0 (!)", GameFlags::BlackWinsByDefault},
      {"0-1!", GameFlags::WhiteWinsByDefault},
      {"0-1 (!)", GameFlags::WhiteWinsByDefault},
      {"0-0!", GameFlags::BothLoseByDefault},
      {"0-0 (!)", GameFlags::BothLoseByDefault},
      {"1-1!", GameFlags::BothWinByDefault},
      {"1-1 (!)", GameFlags::BothWinByDefault},
  };
  for (const Entry& e : table) {
    if (e.text == text) return e.bit;
  }
  return std::nullopt;
}

// Returns true when the option is absent and leaves the field alone; false means that the failure
// has been reported.
bool textOption(Context& ctx, const ParsedArgs& a, const std::string& name, std::size_t capacity, std::string& field) {
  auto v = a.value(name);
  if (!v) return true;
  auto text = toDocumentText(ctx, *v, "--" + name);
  if (!text) return false;
  // Counted after conversion, one byte per character: "é" counts once here although it has two
  // bytes in UTF-8.
  if (text->size() > capacity) {
    return ctx.fail("--" + name + " is longer than " + std::to_string(capacity) + " characters");
  }
  field = *text;
  return true;
}

// Stops at the first bad option. Fields taken over before it keep their new values, so a caller
// must not use them after false.
bool readPlayerFields(Context& ctx, const ParsedArgs& a, const PlayerFields& f) {
  if (!textOption(ctx, a, "surname", SurnameSize, f.surname) ||
      !textOption(ctx, a, "first-name", FirstNameSize, f.firstName) ||
      !textOption(ctx, a, "country", CountryNameSize, f.country) ||
      !textOption(ctx, a, "club", ClubNameSize, f.club) ||
      !textOption(ctx, a, "strength", StrengthFieldSize, f.strength) ||
      !textOption(ctx, a, "info", InfoSize, f.info)) {
    return false;
  }
  if (auto r = a.value("rating")) {
    auto n = parseInteger(*r);
    if (!n || *n < 0 || *n > 32767) return ctx.fail("--rating expects a number from 0 to 32767, not \"" + *r + "\"");
    // Keeps the text as typed; the parsed number serves only for the range check.
    f.rating = *r;
  }
  return true;
}

}  // namespace talvoren::cli
