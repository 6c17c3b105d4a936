#include "cli/driver.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>

#include "cli/command.h"
#include "cli/undo_journal.h"
#include "files/file_fingerprint.h"
#include "files/tournament_file.h"
#include "model/edits.h"
#include "model/scores.h"
#include "model/version.h"
#include "platform/file_lock.h"
#include "platform/file_system.h"
#include "platform/native_path.h"
#include "platform/safe_write.h"

namespace talvoren::cli {

namespace {

const std::string Program = "talvoren-cli";

// The observer lives in a function-local static, so setCommandObserver and runOn reach the same
// object through this reference. It starts as an empty std::function, which tests false, and runOn
// then calls nothing.
CommandObserver& commandObserver() {
  static CommandObserver observer;
  return observer;
}

FileSystem*& saveFileSystem() {
  static FileSystem* fs = nullptr;
  return fs;
}

/// How long a changing command waits for another writer of the same file before it gives up.
constexpr int LockWaitMs = 5000;

std::string busyText(const std::string& path) { return path + " is being changed by another program"; }

/// `undo FILE`, with FILE locked: puts back the file as it was before the newest command of the journal,
/// provided FILE is still what that command saved. Answers false with `problem` set.
bool runUndo(const std::string& path, std::string& out, std::string& problem) {
  std::vector<JournalEntry> journal = readJournal(path);
  const std::uint64_t currentHash = fingerprintOf(path).hash;
  // A step whose command was killed before it saved is no change of the file: the one before it is undone.
  dropStepsNeverSaved(journal, currentHash);
  if (journal.empty()) {
    problem = "nothing to undo (" + journalPath(path) + " holds no earlier command)";
    return false;
  }
  const JournalEntry last = journal.back();
  if (currentHash != last.afterHash) {
    problem = path + " was changed after `" + last.command + "` (by the window or another program); nothing undone";
    return false;
  }
  FontPair fonts;
  CliMessages quiet;
  if (!readTournamentBytes(last.before, fonts, quiet)) {
    problem = "the journal's copy from before `" + last.command + "` is damaged; nothing undone";
    return false;
  }
  const WriteOutcome written = writeFileSafely(path, last.before);
  if (!written) {
    problem = "cannot write the tournament: " + written.reason;
    return false;
  }
  journal.pop_back();
  std::string why;
  if (!writeJournal(path, journal, why)) problem = "the undo journal cannot be written: " + why;
  out += "undone: " + last.command + "\n";
  return true;
}

/// The command as the journal names it: the command line without the file.
std::string journalName(const std::vector<std::string>& args) {
  // args[1] is FILE, so the loop starts at 2: `round FILE 2` becomes "round 2". Words that held
  // blanks are not quoted again, so the name is text for messages and not a command line to run
  // once more.
  std::string name = args[0];
  for (std::size_t k = 2; k < args.size(); ++k) name += " " + args[k];
  return name;
}

const std::vector<CliCommand>& commandTable();

// Exact, case-sensitive lookup. The pointer leads into the static table, which is const once
// built, so callers may keep it; nullptr means that the name is unknown.
const CliCommand* findCommand(std::string_view name) {
  for (const CliCommand& c : commandTable()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

std::string generalHelp() {
  std::string text =
      "talvoren-cli: run a Go tournament (McMahon or Swiss) from the command line.\n"
      "\n"
      "Usage: talvoren-cli COMMAND FILE [ARGUMENTS] [OPTIONS]\n"
      "       talvoren-cli help COMMAND\n"
      "\n"
      "Each command loads the tournament FILE, does one thing, recomputes the scores and, when it changed\n"
      "something, saves FILE safely. Players are named by their number (see `show FILE players`; `show FILE\n"
      "pairings` gives the numbers beside the boards).\n"
      "When a command fails it prints one line on stderr naming the file, the command and the problem,\n"
      "exits with a non-zero code and leaves FILE as it was.\n"
      "\n"
      "Commands:\n";
  std::size_t width = 0;
  // The first pass finds the longest name, the second pads each name to two blanks beyond it: with
  // a longest name of 13 letters, undo gets 13 + 2 - 4 = 11 blanks. The passes cannot be merged,
  // because the unsigned subtraction would wrap around for a name longer than the width known so
  // far.
  for (const CliCommand& c : commandTable()) width = std::max(width, c.name.size());
  for (const CliCommand& c : commandTable()) {
    text += "  " + c.name + std::string(width + 2 - c.name.size(), ' ') + c.summary + "\n";
  }
  text +=
      "\n"
      "Exit codes: 0 done, 1 the command failed (FILE unchanged), 2 the command line is wrong.\n"
      "Texts on the command line are UTF-8; they are stored in the Windows-1252 character set.\n";
  return text;
}

std::string commandHelp(const CliCommand& c) {
  return "Usage: talvoren-cli " + c.usage + "\n\n" + c.summary + "\n" + (c.details.empty() ? "" : "\n" + c.details);
}

/// Parses the words after FILE by the command's option list. Answers false with `problem` set.
bool parseArguments(const CliCommand& c, const std::vector<std::string>& words, std::size_t first, ParsedArgs& a,
                    std::string& problem) {
  // Set by a lone --, after which a word such as --x is taken as a positional argument.
  bool onlyPositional = false;
  for (std::size_t k = first; k < words.size(); ++k) {
    const std::string& w = words[k];
    // An option needs two dashes and at least one more character, so -, -3 and an empty word are
    // positional. script relies on that for its - argument.
    if (onlyPositional || w.size() < 3 || w.compare(0, 2, "--") != 0) {
      if (w == "--") {
        onlyPositional = true;
        continue;
      }
      a.positional.push_back(w);
      continue;
    }
    std::string name = w.substr(2);
    std::optional<std::string> inlineValue;
    // Only the first = separates name and value: --info=a=b gives the name info and the value a=b.
    // --surname= gives an empty value, which still counts as given, so the next word is not taken
    // for it.
    if (auto eq = name.find('='); eq != std::string::npos) {
      inlineValue = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    const CliOption* known = nullptr;
    for (const CliOption& o : c.options) {
      if (o.name == name) known = &o;
    }
    if (known == nullptr) {
      problem = "unknown option --" + name + " (see talvoren-cli help " + c.name + ")";
      return false;
    }
    if (known->takesValue) {
      if (inlineValue) {
        a.options[name] = *inlineValue;
        a.repeated[name].push_back(*inlineValue);
      } else if (k + 1 < words.size()) {
        // The next word becomes the value whatever it looks like, even with leading dashes. When
        // an option is given twice, options keeps the last value and repeated keeps them all in
        // order.
        a.options[name] = words[++k];
        a.repeated[name].push_back(a.options[name]);
      } else {
        problem = "option --" + name + " needs a value";
        return false;
      }
    } else {
      if (inlineValue) {
        problem = "option --" + name + " takes no value";
        return false;
      }
      // For an option without a value only its presence counts, so the stored text is empty.
      a.options[name] = "";
    }
  }
  int n = static_cast<int>(a.positional.size());
  // Only words that are neither options nor option values are counted. A negative maxArgs means no
  // upper limit; super-bar uses -1 that way.
  if (n < c.minArgs || (c.maxArgs >= 0 && n > c.maxArgs)) {
    problem = (n < c.minArgs ? "missing arguments" : "too many arguments") + std::string(" (usage: ") + c.usage + ")";
    return false;
  }
  return true;
}

// Empty parts are left out together with their colon: file "cup", command "undo" and problem "no
// such file" give "talvoren-cli: cup: undo: no such file", while an unknown command has neither
// file nor command in front.
std::string errorLine(const std::string& file, const std::string& command, const std::string& problem) {
  std::string line = Program + ": ";
  if (!file.empty()) line += file + ": ";
  if (!command.empty()) line += command + ": ";
  return line + problem + "\n";
}

/// Loads FILE; nullptr with `problem` set when it is missing or not a tournament file.
std::unique_ptr<Tournament> loadDocument(const std::string& path, FontPair& fonts, CliMessages& messages,
                                         std::string& problem, std::string& warnings) {
  // The overloads with an error_code do not throw; a path that cannot be examined is reported as
  // missing.
  std::error_code ec;
  if (!std::filesystem::exists(pathFromUtf8(path), ec)) {
    problem = "no such file";
    return nullptr;
  }
  if (std::filesystem::is_directory(pathFromUtf8(path), ec)) {
    problem = "is a folder, not a tournament file";
    return nullptr;
  }
  // Cleared before the load so that joined() holds only what the loader said, and again after a
  // good load, when the warnings are copied out, so that they do not turn up in the text of a
  // later problem.
  messages.reset();
  std::unique_ptr<Tournament> t = loadTournamentFile(path, fonts, messages);
  if (!t) {
    std::string said = messages.joined();
    problem = "cannot read the tournament" + (said.empty() ? std::string() : ": " + said);
    return nullptr;
  }
  warnings = messages.joined();
  messages.reset();
  return t;
}

bool saveDocument(Tournament& t, const std::string& path, const FontPair& fonts, CliMessages& messages,
                  std::string& problem) {
  if (path.size() > FilePathSize) {
    problem = "the path is longer than " + std::to_string(FilePathSize) + " characters";
    return false;
  }
  t.filePath = path;
  messages.reset();
  std::string reason;
  FileSystem& fs = saveFileSystem() ? *saveFileSystem() : realFileSystem();
  if (writeTournamentFile(t, fonts, messages, fs, &reason) != 1) {
    std::string said = messages.joined();
    problem = "cannot save the tournament" + (said.empty() ? std::string() : ": " + said) +
              (reason.empty() ? std::string() : " (" + reason + ")");
    return false;
  }
  return true;
}

/// Runs one command on an open document (or, for `new`, makes it). Answers false with ctx.problem set.
bool runOn(const CliCommand& c, Context& ctx, const ParsedArgs& a) {
  ctx.messages->reset();
  ctx.problem.clear();
  ctx.skipSave = false;
  bool ok = c.run(ctx, a);
  if (ok && c.access != Access::Reads && !c.runsCommands && ctx.t != nullptr) {
    if (const int later = takeCorrectionNotice(*ctx.t)) {
      const std::string r = std::to_string(later);
      ctx.notes += "round " + r + " is already paired: its pairing was made on the scores before this change of a " +
                   "result of round " + std::to_string(ctx.t->currentRound) + "; check pairing in round " + r +
                   " says so until it is paired again\n";
    }
    recompute(*ctx.t);
    if (commandObserver()) commandObserver()(c.name, *ctx.t);
  }
  return ok;
}

// ---- script

struct ScriptLine {
  int number = 0;
  std::vector<std::string> words;
};

// The script's text from its file or from standard input; false with `scriptProblem` set.
bool readScript(Context& ctx, const ParsedArgs& a, std::string& text, std::string& scriptProblem) {
  std::string source = a.positional.empty() ? "-" : a.positional[0];
  if (source == "-") {
    if (ctx.input == nullptr) {
      scriptProblem = "no standard input to read the script from";
      return false;
    }
    // No more than a script file may hold: standard input may never end.
    char buffer[65536];
    while (ctx.input->read(buffer, sizeof buffer) || ctx.input->gcount() > 0) {
      text.append(buffer, static_cast<std::size_t>(ctx.input->gcount()));
      if (text.size() > MaxReadSize) {
        scriptProblem = "the script on standard input is larger than 16 MB";
        return false;
      }
    }
  } else {
    FileRead read = readWholeFile(source);
    if (!read.ok()) {
      scriptProblem = "cannot read the script " + source + ": " + read.reason;
      return false;
    }
    text = std::move(read.bytes);
  }
  return true;
}

/// `script FILE [SCRIPT|-]`: every line is run on the one document; the first failing line ends it.
bool runScript(Context& ctx, const ParsedArgs& a) {
  std::string scriptProblem;
  std::string text;
  if (!readScript(ctx, a, text, scriptProblem)) return ctx.fail(scriptProblem);
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);  // an editor's UTF-8 byte-order mark
  std::vector<ScriptLine> lines;
  std::istringstream stream(text);
  std::string line;
  int number = 0;
  while (std::getline(stream, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ScriptLine s;
    s.number = number;
    std::string problem;
    if (!splitScriptLine(line, s.words, problem)) return ctx.fail("line " + std::to_string(number) + ": " + problem);
    if (!s.words.empty()) lines.push_back(std::move(s));
  }

  // Once a line has run and said what it did, the failure of a later one must say that none of it is kept.
  bool ran = false;
  const auto failed = [&ran, &ctx](std::string problem) {
    if (ran) problem += " (nothing of the script is saved, the lines before it neither)";
    return ctx.fail(std::move(problem));
  };
  for (const ScriptLine& s : lines) {
    std::string where = "line " + std::to_string(s.number) + ": ";
    const CliCommand* c = findCommand(s.words[0]);
    if (c == nullptr || c->runsCommands || c->onFile) {
      return failed(where + (c == nullptr      ? "unknown command \"" + s.words[0] + "\""
                             : c->runsCommands ? "a script cannot run a script"
                                               : "a script cannot run " + c->name));
    }
    ParsedArgs args;
    std::string problem;
    if (!parseArguments(*c, s.words, 1, args, problem)) {
      return failed(where + c->name + ": " + problem);
    }
    if (ctx.t == nullptr && c->access != Access::Creates) {
      return failed(where + c->name + ": there is no tournament yet (the script must begin with new)");
    }
    if (!runOn(*c, ctx, args)) {
      return failed(where + c->name + ": " + ctx.problem);
    }
    ran = true;
  }
  ctx.skipSave = false;  // the script as a whole changed the document
  ctx.problem.clear();
  if (ctx.t == nullptr) return ctx.fail("the script made no tournament");
  return true;
}

// ---- the table

const std::vector<CliCommand>& commandTable() {
  static const std::vector<CliCommand> table = [] {
    std::vector<CliCommand> t;
    addDocumentCommands(t);
    addPlayerCommands(t);
    addEditCommands(t);
    addPairingCommands(t);
    addOutputCommands(t);
    addPublishCommand(t);
    addEgdCommands(t);
    CliCommand script;
    script.name = "script";
    script.usage = "script FILE [SCRIPT|-]";
    script.summary = "run many commands, one per line, with one save at the end";
    script.details =
        "Each line of SCRIPT (or of standard input for -) is a command without the FILE argument, e.g.\n"
        "  add-player --surname Kato --strength 3k\n"
        "  round 2\n"
        "Words are separated by blanks; \"double\" or 'single' quotes keep blanks in a word; # starts a\n"
        "comment. A script whose FILE does not exist yet must begin with `new`. The commands run in one\n"
        "process on one document; FILE is saved once, after the last line. A failing line stops the script,\n"
        "its line number is reported and nothing is saved. (Files written by export or print stay written.)\n";
    script.minArgs = 0;
    script.maxArgs = 1;
    script.access = Access::Modifies;
    script.run = runScript;
    script.createsWhenMissing = true;
    script.runsCommands = true;
    t.push_back(std::move(script));
    CliCommand undo;
    undo.name = "undo";
    undo.usage = "undo FILE";
    undo.summary = "take back the last command that changed FILE";
    undo.details =
        "Every command that changes FILE first keeps FILE's old content in the journal FILE.undo (the last " +
        std::to_string(JournalEntries) +
        "\ncommands). undo puts back the content from before the newest of them and forgets it; repeated,\n"
        "it goes further back. It refuses when FILE was changed since that command by something else (the\n"
        "window, a copy), so that nobody's later work is taken back.\n";
    undo.access = Access::Modifies;
    undo.onFile = runUndo;
    t.push_back(std::move(undo));
    return t;
  }();
  return table;
}

}  // namespace

void setCommandObserver(CommandObserver observer) { commandObserver() = std::move(observer); }

void setSaveFileSystem(FileSystem* fs) { saveFileSystem() = fs; }

bool splitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& problem) {
  words.clear();
  std::string word;
  // Kept apart from word.empty() so that "" yields an empty word: the opening quote sets it
  // although no character follows. Otherwise `--info ""` would lose its value.
  bool inWord = false;
  char quote = 0;
  for (std::size_t k = 0; k < line.size(); ++k) {
    char ch = line[k];
    if (quote != 0) {
      // A closing quote does not end the word, so --club="Go Club" is the single word --club=Go
      // Club. Within single quotes a backslash is an ordinary character; within double quotes it
      // takes the next character literally.
      if (ch == quote) {
        quote = 0;
      } else if (ch == '\\' && quote == '"' && k + 1 < line.size()) {
        word += line[++k];
      } else {
        word += ch;
      }
      continue;
    }
    if (ch == ' ' || ch == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    // Only at the start of a word does # begin a comment; a#b stays one word, and \# or "#" gives
    // the character itself.
    if (ch == '#' && !inWord) break;
    inWord = true;
    if (ch == '"' || ch == '\'') {
      quote = ch;
    } else if (ch == '\\' && k + 1 < line.size()) {
      word += line[++k];
    } else {
      word += ch;
    }
  }
  if (quote != 0) {
    problem = std::string("unterminated ") + (quote == '"' ? "double" : "single") + " quote";
    return false;
  }
  if (inWord) words.push_back(word);
  return true;
}

// ---- one command line: parse, load, run, save

namespace {

/// What a command line asks for, once parsed.
struct Invocation {
  const CliCommand* command = nullptr;
  std::string path;
  ParsedArgs args;
};

/// Parses the command line. Help and the version are answered here, as is a wrong command line: then nullopt,
/// with the exit code in `code`.
std::optional<Invocation> parseCommandLine(const std::vector<std::string>& args, std::string& out, std::string& err,
                                           int& code) {
  code = ExitOk;
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || (args[0] == "help" && args.size() == 1)) {
    out += generalHelp();
    code = args.empty() ? ExitUsage : ExitOk;
    return std::nullopt;
  }
  if (args[0] == "--version") {
    out += std::string(ProgramNameAndVersion) + "\n";
    return std::nullopt;
  }
  if (args[0] == "help") {
    const CliCommand* c = findCommand(args[1]);
    if (c == nullptr) {
      err += errorLine("", "help", "unknown command \"" + args[1] + "\" (see talvoren-cli --help)");
      code = ExitUsage;
      return std::nullopt;
    }
    out += commandHelp(*c);
    return std::nullopt;
  }
  Invocation inv;
  inv.command = findCommand(args[0]);
  if (inv.command == nullptr) {
    err += errorLine("", "", "unknown command \"" + args[0] + "\" (see talvoren-cli --help)");
    code = ExitUsage;
    return std::nullopt;
  }
  const CliCommand& c = *inv.command;
  for (std::size_t k = 1; k < args.size(); ++k) {
    if (args[k] == "--help" || args[k] == "-h") {
      out += commandHelp(c);
      return std::nullopt;
    }
  }
  if (args.size() < 2 || args[1].empty()) {
    err += errorLine("", c.name, "missing FILE argument (usage: " + c.usage + ")");
    code = ExitUsage;
    return std::nullopt;
  }
  inv.path = args[1];
  std::string problem;
  if (!parseArguments(c, args, 2, inv.args, problem)) {
    err += errorLine(inv.path, c.name, problem);
    code = ExitUsage;
    return std::nullopt;
  }
  return inv;
}

/// The document a command works on, and what the file held when it was loaded.
struct Session {
  FontPair fonts;
  CliMessages messages;
  std::unique_ptr<Tournament> doc;
  FileLock lock;
  bool exists = false;
  FileFingerprint loaded;  // of a changing command's file, before it ran
  std::string loadedBytes;
  std::vector<JournalEntry> journalAtLoad;  // read while the file is held: nobody else changes it meanwhile
};

/// Locks a changing command's file (so that two of them never work on the same old content) and loads it
/// unless the command starts without a document. False with the error line written to `err`.
bool loadForCommand(const Invocation& inv, Session& s, std::string& err) {
  const CliCommand& c = *inv.command;
  const std::string& path = inv.path;
  std::error_code ec;
  s.exists = std::filesystem::exists(pathFromUtf8(path), ec);
  if (!s.exists && c.access != Access::Reads) {
    // A device name (NUL on Windows) is no file to the file system's listing, yet it opens: a changing command
    // refuses it for what it is instead of taking it for a file still to be made.
    const FileRead probe = readWholeFile(path, 0);
    if (probe.problem == ReadProblem::NotAFile) {
      err += errorLine(path, c.name, "cannot read the tournament: " + probe.reason + "; nothing changed");
      return false;
    }
  }
  // A file that cannot be locked at all (a read-only one) is left to the save to refuse.
  if (c.access != Access::Reads && s.exists && !std::filesystem::is_directory(pathFromUtf8(path), ec)) {
    if (lockWithin(s.lock, path, LockHold::Change, LockWaitMs) == LockOutcome::Busy) {
      err += errorLine(path, c.name, busyText(path));
      return false;
    }
    // Through the bounded read: a pipe or a device is refused before anything is read, a huge file by its
    // size. Nothing has changed yet, and nothing will.
    FileRead read = readWholeFile(path);
    if (!read.ok() && read.problem != ReadProblem::CannotOpen) {
      err += errorLine(path, c.name, "cannot read the tournament: " + read.reason + "; nothing changed");
      return false;
    }
    s.loaded = fingerprintOf(read);
    s.loadedBytes = std::move(read.bytes);
    // The journal must be one this command can extend: something else under its name stops it.
    std::string journalProblem;
    s.journalAtLoad = readJournal(path, &journalProblem);
    if (!journalProblem.empty()) {
      err +=
          errorLine(path, c.name,
                    journalPath(path) + " is no undo journal: " + journalProblem + "; nothing changed (move it away)");
      return false;
    }
  }
  if (c.onFile) {
    if (!s.exists) {
      err += errorLine(path, c.name, "no such file");
      return false;
    }
    return true;
  }
  const bool startEmpty = c.access == Access::Creates || (c.createsWhenMissing && !s.exists);
  if (startEmpty) return true;
  std::string problem, warnings;
  s.doc = loadDocument(path, s.fonts, s.messages, problem, warnings);
  if (!s.doc) {
    err += errorLine(path, c.name, problem);
    return false;
  }
  if (!warnings.empty()) err += errorLine(path, "warning", warnings);
  return true;
}

/// Runs the command on the loaded document; false with the error line written. Its output stays in ctx.out.
bool runLoaded(const Invocation& inv, Context& ctx, std::string& err, int& code) {
  const CliCommand& c = *inv.command;
  const bool ok = runOn(c, ctx, inv.args);
  // What was typed and stored otherwise than given (nearest letters) is told, one line each.
  for (std::size_t start = 0; start < ctx.notes.size();) {
    std::size_t end = ctx.notes.find('\n', start);
    if (end == std::string::npos) end = ctx.notes.size();
    err += errorLine(inv.path, c.name, "note: " + ctx.notes.substr(start, end - start));
    start = end + 1;
  }
  if (!ok) {
    err += errorLine(inv.path, c.name, ctx.problem.empty() ? "failed" : ctx.problem);
    // A wrong line of a script is the script's failure, not a wrong command line.
    code = ctx.usageError && !c.runsCommands ? ExitUsage : ExitFailed;
  }
  return ok;
}

/// Saves what a changing command did, with its undo step in the journal first. Answers the exit code.
int saveAfterCommand(const Invocation& inv, const std::vector<std::string>& args, Session& s, Context& ctx,
                     std::string& err) {
  const CliCommand& c = *inv.command;
  const std::string& path = inv.path;
  const bool saves = c.access != Access::Reads && !ctx.skipSave;
  if (!saves) return ExitOk;
  // A program that does not lock may still have written the file meanwhile: its content is not overwritten.
  if (s.loaded.exists && fingerprintOf(path) != s.loaded) {
    err += errorLine(path, c.name, path + " was changed by another program while this command ran; nothing saved");
    return ExitFailed;
  }
  // A command that changed nothing (a round that was already current, an export of boards already fixed) is
  // no step to undo, and the file stays as it was.
  if (s.loaded.exists) {
    ctx.t->filePath = path;
    if (writeTournamentBytes(*ctx.t, s.fonts) == s.loadedBytes) return ExitOk;
  }
  // The journal learns of the command before the file is replaced: once it is, the next command may start.
  std::vector<JournalEntry> journal;
  bool journaled = false;
  if (s.loaded.exists) {
    journal = std::move(s.journalAtLoad);
    // A step left by a command killed before it saved is dropped; the steps before it stay undoable.
    dropStepsNeverSaved(journal, s.loaded.hash);
    std::vector<JournalEntry> longer = journal;
    ctx.t->filePath = path;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    longer.push_back({journalName(args), std::chrono::duration_cast<std::chrono::seconds>(now).count(),
                      contentHash(writeTournamentBytes(*ctx.t, s.fonts)), std::move(s.loadedBytes)});
    std::string why;
    journaled = writeJournal(path, std::move(longer), why);
    // Without the journal the command still counts; only its undo is lost.
    if (!journaled) err += errorLine(path, "warning", "the undo journal cannot be written: " + why);
  }
  // What a changing command reports is only true once the file holds it.
  std::string problem;
  if (!saveDocument(*ctx.t, path, s.fonts, s.messages, problem)) {
    std::string why;
    if (journaled) writeJournal(path, journal, why);  // the command did not happen
    err += errorLine(path, c.name, problem);
    return ExitFailed;
  }
  return ExitOk;
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, std::string& out, std::string& err, std::istream* input) {
  int code = ExitOk;
  std::optional<Invocation> inv = parseCommandLine(args, out, err, code);
  if (!inv) return code;
  const CliCommand& c = *inv->command;

  Session s;
  if (!loadForCommand(*inv, s, err)) return ExitFailed;
  if (c.onFile) {
    std::string problem;
    const bool done = c.onFile(inv->path, out, problem);
    if (!problem.empty()) err += errorLine(inv->path, c.name, problem);
    return done ? ExitOk : ExitFailed;
  }

  Context ctx;
  ctx.fonts = &s.fonts;
  ctx.messages = &s.messages;
  ctx.filePath = inv->path;
  ctx.input = input;
  ctx.owner = &s.doc;
  ctx.t = s.doc.get();
  if (!runLoaded(*inv, ctx, err, code)) {
    out += ctx.out;
    return code;
  }
  code = saveAfterCommand(*inv, args, s, ctx, err);
  if (code == ExitOk) out += ctx.out;
  return code;
}

}  // namespace talvoren::cli
