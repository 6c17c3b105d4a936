#pragma once

// The pieces every subcommand of talvoren-cli is made of: its parsed arguments, the context it runs in (the open
// document, the message boxes of the core, the output), and its entry in the command table.

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/tournament.h"
#include "platform/fonts.h"
#include "platform/messages.h"

namespace talvoren::cli {

/// The message boxes of the core, answered without a person: every message is recorded, and a question gets the
/// answer the running command chose beforehand (by default No for Yes/No and Cancel for OK/Cancel, so that
/// nothing happens that the user did not ask for on the command line).
class CliMessages : public MessageSink {
 public:
  using Shown = ShownMessage;

  Answer show(std::string_view text, std::string_view caption, Buttons buttons) override;
  Answer ask(Question q, std::string_view text, std::string_view caption, Buttons buttons) override;

  /// Answer for every question (the latest rule that fits wins; a rule for a named question beats it).
  void answerAll(Answer a) { m_rules.push_back({Question::None, a}); }
  /// Answer for the named question `q`.
  void answer(Question q, Answer a) { m_rules.push_back({q, a}); }
  /// Whether the named question `q` was asked since the last reset.
  bool asked(Question q) const;
  /// Forgets the answer rules and the recorded messages (between the lines of a script).
  void reset() {
    m_rules.clear();
    m_shown.clear();
  }

  const std::vector<Shown>& shown() const { return m_shown; }
  /// The recorded messages of one caption joined into one line, or every message when `caption` is empty.
  std::string joined(std::string_view caption = {}) const;

 private:
  struct Rule {
    Question question;  // None: every question
    Answer answer;
  };
  Answer answerFor(Question q, Buttons buttons) const;
  std::vector<Rule> m_rules;
  std::vector<Shown> m_shown;
};

/// Arguments of one subcommand after the FILE argument: positional words and --options.
struct ParsedArgs {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;                // option name without "--" -> value ("" for a flag)
  std::map<std::string, std::vector<std::string>> repeated;  // every value of each option, in the order given

  /// Whether option --name was given.
  bool has(const std::string& name) const { return options.count(name) != 0; }
  /// The value of option --name, nullopt when it was not given (the last one when it was given more than once).
  std::optional<std::string> value(const std::string& name) const;
  /// Every value of option --name, in the order given.
  std::vector<std::string> values(const std::string& name) const;
};

/// Where a subcommand runs: the open document and what it writes.
struct Context {
  Tournament* t = nullptr;  // the open document (for `new`: the document being made)
  FontPair* fonts = nullptr;
  CliMessages* messages = nullptr;
  std::string filePath;           // the FILE argument
  std::string out;                // normal output (UTF-8)
  std::string problem;            // why the command failed (UTF-8), set by a failing handler
  std::string notes;              // lines for the terminal's error stream that are no failure (UTF-8)
  bool usageError = false;        // the failure is a wrong command line (exit code 2), not a refusal
  std::istream* input = nullptr;  // standard input, for `script FILE -`
  bool skipSave = false;          // a Modifies command that changed nothing this time (e.g. `set --list`)
  std::unique_ptr<Tournament>* owner = nullptr;  // lets `new` replace the document

  /// Records a problem and answers false, for `return ctx.fail(...)`.
  bool fail(std::string why) {
    problem = std::move(why);
    return false;
  }
};

/// How a command treats the document.
enum class Access {
  Creates,   // makes the file (`new`)
  Reads,     // loads it and leaves it alone (no save)
  Modifies,  // loads, changes, recomputes and saves it
};

struct CliOption {
  std::string name;  // without "--"
  bool takesValue = false;
};

using Handler = std::function<bool(Context&, const ParsedArgs&)>;
/// A command on the file itself rather than on the loaded document (`undo`): it runs with the file locked and
/// answers whether it did its work, with the reason in `problem` (which may be set on success too: a warning).
using FileHandler = std::function<bool(const std::string& path, std::string& out, std::string& problem)>;

/// One entry of the command table.
struct CliCommand {
  std::string name;
  std::string usage;    // "round FILE N"
  std::string summary;  // one line for --help
  std::string details;  // the text of `help COMMAND`
  std::vector<CliOption> options;
  int minArgs = 0;  // positional arguments after FILE
  int maxArgs = 0;  // -1: any number
  Access access = Access::Modifies;
  Handler run;
  FileHandler onFile = {};          // set: the command works on the file itself, nothing is loaded or saved
  bool createsWhenMissing = false;  // a FILE that does not exist yet starts as no document (`script`)
  bool runsCommands = false;        // runs other commands, each recomputed itself (`script`)
};

/// The command groups; each adds its commands to the table.
void addDocumentCommands(std::vector<CliCommand>& table);
void addPlayerCommands(std::vector<CliCommand>& table);
void addEditCommands(std::vector<CliCommand>& table);
void addPairingCommands(std::vector<CliCommand>& table);
void addOutputCommands(std::vector<CliCommand>& table);
void addEgdCommands(std::vector<CliCommand>& table);
void addPublishCommand(std::vector<CliCommand>& table);

// ---- helpers shared by the command groups

/// A command-line text (UTF-8) for `what` (e.g. "--surname") as Windows-1252. A character Windows-1252 lacks
/// becomes its nearest letters ("ř" → "r"), said in ctx.notes; a control character or one without near
/// letters answers nullopt with ctx.problem naming it.
std::optional<std::string> toDocumentText(Context& ctx, std::string_view utf8, const std::string& what);
/// Document text for the terminal.
std::string toTerminalText(std::string_view cp1252);

/// Parses a whole decimal integer (optional sign); nullopt for anything else.
std::optional<long> parseInteger(std::string_view text);
/// Quarter points from an MMS in half points: "3", "3.5", "3½"; nullopt otherwise.
std::optional<int> parseHalfPoints(std::string_view text);
/// "1", "yes", "on", "true" / "0", "no", "off", "false".
std::optional<bool> parseSwitch(std::string_view text);

/// A criteria list as the command line writes it: "mms,sos,sosos" (mms, sos, sosos, sodos, cuss, sos2w, wins), or
/// "none" for an empty list.
std::string criteriaText(const std::array<int16_t, MaxCriteria>& criteria);
/// Reads such a list into `criteria` (0 after the last); answers why it is refused (unknown or repeated
/// criterion, more than 8), nullopt when it was read.
std::optional<std::string> parseCriteria(std::string_view text, std::array<int16_t, MaxCriteria>& criteria);

/// Reads text option --name into `field` when given, refusing texts longer than `capacity` or without a
/// Windows-1252 form.
bool textOption(Context& ctx, const ParsedArgs& a, const std::string& name, std::size_t capacity, std::string& field);

/// The fields of a player form that options type: --surname, --first-name, --country, --club, --strength, --info
/// and --rating (0 to 32767), each read into its field when given.
struct PlayerFields {
  std::string& surname;
  std::string& firstName;
  std::string& country;
  std::string& club;
  std::string& strength;
  std::string& info;
  std::string& rating;
};
bool readPlayerFields(Context& ctx, const ParsedArgs& a, const PlayerFields& f);

/// Index of the player with this `number` (the text of a PLAYER argument), or nullopt with ctx.problem set.
std::optional<int> findPlayerByNumber(Context& ctx, std::string_view numberText);
/// "Surname Firstname (#12)" for messages.
std::string playerLabel(const Tournament& t, int index);

/// A round argument: 1 … numberOfRounds, or nullopt with ctx.problem set.
std::optional<int> parseRound(Context& ctx, std::string_view text);

/// The result texts a user may type: "?-?", "1-0", "0-1", "jigo", "1-0!", "0-1!", "0-0!", "1-1!" (also the
/// forms with " (!)"); answers the result bit or nullopt.
std::optional<uint16_t> parseResultText(std::string_view text);

}  // namespace talvoren::cli
