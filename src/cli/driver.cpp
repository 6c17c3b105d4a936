/*
 * Runs one command line on a tournament file and turns the result into output text, error lines
 * and an exit code. runCommandLine finds the command in a static table, parses the words after
 * FILE, locks the file for a changing command, loads it and hands the document to runOn, or to
 * runScript, which sends each script line through runOn on the same document. Commands share one
 * Context with the document, the output, the notes and the problem text. After success come a
 * comparison with the loaded content, the journal and the save, in that order. undo instead works
 * on the bytes kept in the journal.
 */
#include "cli/driver.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>

#include "cli/command.h"
#include "cli/undo_journal.h"
#include "files/file_fingerprint.h"
#include "files/tournament_file.h"
#include "model/scores.h"
#include "model/version.h"
#include "platform/file_lock.h"
#include "platform/safe_write.h"
#include "platform/file_system.h"
#include "platform/native_path.h"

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

/// How long a changing command waits for another writer of the same file before it gives up.
constexpr int LockWaitMs = 5000;

std::string busyText(const std::string& path) { return path + " is being changed by another program"; }

/// `undo FILE`, with FILE locked: puts back the file as it was before the newest command of the journal,
/// provided FILE is still what that command saved. Answers false with `problem` set.
bool runUndo(const std::string& path, std::string& out, std::string& problem) {
  std::vector<JournalEntry> journal = readJournal(path);
  if (journal.empty()) {
    problem = "nothing to undo (" + journalPath(path) + " holds no earlier command)";
    return false;
  }
  // A copy, not a reference: the entry is popped from the journal further down, and its command
  // name is still needed for the report after that.
  const JournalEntry last = journal.back();
  // The hash recorded for the newest command must match the file as it is now. Say command A
  // turned content v0 into v1 and B turned v1 into v2: with v2 on disk, undo writes v1 back and
  // drops B, and the next undo finds A's hash, that of v1, matching again. A change from elsewhere
  // breaks the match and stops the chain.
  if (fingerprintOf(path).hash != last.afterHash) {
    problem = path + " was changed after `" + last.command +
              "` (by the window or another program); nothing undone";
    return false;
  }
  // The old bytes are parsed only to see that they still form a tournament; the parsed result is
  // dropped. What gets written is last.before itself, byte for byte, so that its hash can match
  // the next older entry.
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
  // The entry goes only after the file has been put back: had the write failed, the journal would
  // still hold it and undo could be tried again.
  journal.pop_back();
  std::string why;
  // A journal that cannot be rewritten does not make the undo a failure, since the file is already
  // restored. problem is set but the answer stays true, so runCommandLine prints the line and
  // still exits with 0.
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
  // Any answer but 1 is a failure. The explanation can come through the messages, through reason
  // or through both, and whatever is there goes into the problem.
  if (writeTournamentFile(t, fonts, messages, realFileSystem(), &reason) != 1) {
    std::string said = messages.joined();
    problem = "cannot save the tournament" + (said.empty() ? std::string() : ": " + said) +
              (reason.empty() ? std::string() : " (" + reason + ")");
    return false;
  }
  return true;
}

/// Runs one command on an open document (or, for `new`, makes it). Answers false with ctx.problem set.
bool runOn(const CliCommand& c, Context& ctx, const ParsedArgs& a) {
  // A script sends all its lines through the same Context, so what belongs to one command is
  // cleared here. out, notes and usageError are left alone, which is why the output and the notes
  // of the lines add up.
  ctx.messages->reset();
  ctx.problem.clear();
  ctx.skipSave = false;
  bool ok = c.run(ctx, a);
  if (ok && c.access != Access::Reads && ctx.t != nullptr) {
    // Done even when the command set skipSave, and before the next script line runs, so that each
    // line finds computed scores. ctx.t is tested because a script or a creating command can start
    // without a document.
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

bool runScript(Context& ctx, const ParsedArgs& a, std::string& scriptProblem) {
  std::string source = a.positional.empty() ? "-" : a.positional[0];
  std::string text;
  if (source == "-") {
    if (ctx.input == nullptr) {
      scriptProblem = "no standard input to read the script from";
      return false;
    }
    // No more than a script file may hold: standard input may never end.
    char buffer[65536];
    // The last read usually fills only part of the buffer and fails, but gcount() is then above 0
    // and its bytes are still taken; the read after it yields 0 and ends the loop. For 70000 bytes
    // the reads give 65536, 4464 and 0.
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
    // All lines are split before the first one runs, so a missing quote near the end is reported
    // while nothing has been done yet. Blank and comment lines are dropped but still counted, so
    // the reported numbers match the script's text.
    if (!splitScriptLine(line, s.words, problem)) {
      scriptProblem = "line " + std::to_string(number) + ": " + problem;
      return false;
    }
    if (!s.words.empty()) lines.push_back(std::move(s));
  }

  // Once a line has run and said what it did, the failure of a later one must say that none of it is kept.
  bool ran = false;
  const auto failed = [&ran, &scriptProblem](std::string problem) {
    scriptProblem = std::move(problem);
    if (ran) scriptProblem += " (nothing of the script is saved, the lines before it neither)";
    return false;
  };
  for (const ScriptLine& s : lines) {
    std::string where = "line " + std::to_string(s.number) + ": ";
    const CliCommand* c = findCommand(s.words[0]);
    // undo would replace the file beneath the document that the script holds in memory, and script
    // has no run function in the table; neither may get as far as runOn.
    if (c == nullptr || c->name == "script" || c->name == "undo") {
      return failed(where + (c == nullptr ? "unknown command \"" + s.words[0] + "\""
                             : c->name == "script" ? "a script cannot run a script"
                                                   : "a script cannot run undo"));
    }
    ParsedArgs args;
    std::string problem;
    // Arguments start at word 1, not 2 as in runCommandLine, because a script line has no FILE.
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
  // runOn resets the flag for each line, so without this the last line would decide for all: a
  // script with add-player followed by `unwanted list` would end with skipSave set and lose the
  // player. runCommandLine still leaves the file alone when its bytes would stay the same.
  ctx.skipSave = false;  // the script as a whole changed the document
  // Happens, for example, when FILE does not exist and the script holds nothing but blank lines
  // and comments.
  if (ctx.t == nullptr) {
    scriptProblem = "the script made no tournament";
    return false;
  }
  return true;
}

// ---- the table

const std::vector<CliCommand>& commandTable() {
  // Built on the first call and kept for the whole run. The functions called here must not call
  // commandTable() or findCommand() themselves, because entering the initialisation of a static
  // again is undefined behaviour. The order of the calls is the order in the general help.
  static const std::vector<CliCommand> table = [] {
    std::vector<CliCommand> t;
    addDocumentCommands(t);
    addPlayerCommands(t);
    addEditCommands(t);
    addPairingCommands(t);
    addOutputCommands(t);
    addPublishCommand(t);
    addEgdCommands(t);
    // No run function is set, because runCommandLine recognises script by its name and calls
    // runScript. It counts as modifying whatever its lines do, since the lock has to be taken
    // before they are read.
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
    // Only a fallback: undo needs the file and its journal, not a loaded document, so
    // runCommandLine calls runUndo before it would load one.
    undo.run = [](Context& ctx, const ParsedArgs&) { return ctx.fail("undo runs on the file itself"); };
    t.push_back(std::move(undo));
    return t;
  }();
  return table;
}

}  // namespace

void setCommandObserver(CommandObserver observer) { commandObserver() = std::move(observer); }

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

int runCommandLine(const std::vector<std::string>& args, std::string& out, std::string& err, std::istream* input) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || (args[0] == "help" && args.size() == 1)) {
    out += generalHelp();
    return args.empty() ? ExitUsage : ExitOk;
  }
  if (args[0] == "--version") {
    out += std::string(ProgramNameAndVersion) + "\n";
    return ExitOk;
  }
  if (args[0] == "help") {
    const CliCommand* c = findCommand(args[1]);
    if (c == nullptr) {
      err += errorLine("", "help", "unknown command \"" + args[1] + "\" (see talvoren-cli --help)");
      return ExitUsage;
    }
    out += commandHelp(*c);
    return ExitOk;
  }
  const CliCommand* c = findCommand(args[0]);
  if (c == nullptr) {
    err += errorLine("", "", "unknown command \"" + args[0] + "\" (see talvoren-cli --help)");
    return ExitUsage;
  }
  // Looked for before FILE and the arguments are checked, so `undo --help` works without a file,
  // and nothing is locked or loaded for it.
  for (std::size_t k = 1; k < args.size(); ++k) {
    if (args[k] == "--help" || args[k] == "-h") {
      out += commandHelp(*c);
      return ExitOk;
    }
  }
  if (args.size() < 2 || args[1].empty()) {
    err += errorLine("", c->name, "missing FILE argument (usage: " + c->usage + ")");
    return ExitUsage;
  }
  const std::string& path = args[1];
  ParsedArgs a;
  std::string problem;
  if (!parseArguments(*c, args, 2, a, problem)) {
    err += errorLine(path, c->name, problem);
    return ExitUsage;
  }

  FontPair fonts;
  CliMessages messages;
  std::unique_ptr<Tournament> doc;
  Context ctx;
  ctx.fonts = &fonts;
  ctx.messages = &messages;
  ctx.filePath = path;
  ctx.input = input;
  ctx.owner = &doc;

  std::error_code ec;
  bool exists = std::filesystem::exists(pathFromUtf8(path), ec);
  // A creating command gets no loaded document even when FILE exists. The old content is still
  // fingerprinted below, so a save over it is journaled like any other change.
  bool startEmpty = c->access == Access::Creates || (c->name == "script" && !exists);
  // A changing command holds the file from load to save, so that two of them never work on the same old
  // content; a file that cannot be locked at all (a read-only one) is left to the save to refuse.
  FileLock lock;
  FileFingerprint loaded;
  std::string loadedBytes;
  if (c->access != Access::Reads && exists && !std::filesystem::is_directory(pathFromUtf8(path), ec)) {
    // Only Busy stops the command. If there is no lock for another reason, the fingerprint taken
    // next can still show a change before the save. lock is declared outside this block so that it
    // lives through the undo, the journal and the save.
    if (lockWithin(lock, path, LockHold::Change, LockWaitMs) == LockOutcome::Busy) {
      err += errorLine(path, c->name, busyText(path));
      return ExitFailed;
    }
    // Taken before the load. The bytes serve twice: to see whether the command changed anything,
    // and as the journal's copy to go back to.
    loaded = fingerprintOf(path, &loadedBytes);
  }
  if (c->name == "undo") {
    if (!exists) {
      err += errorLine(path, c->name, "no such file");
      return ExitFailed;
    }
    const bool undone = runUndo(path, out, problem);
    if (!problem.empty()) err += errorLine(path, c->name, problem);
    return undone ? ExitOk : ExitFailed;
  }
  if (!startEmpty) {
    std::string warnings;
    doc = loadDocument(path, fonts, messages, problem, warnings);
    if (!doc) {
      err += errorLine(path, c->name, problem);
      return ExitFailed;
    }
    if (!warnings.empty()) err += errorLine(path, "warning", warnings);
  }
  ctx.t = doc.get();

  bool ok;
  if (c->name == "script") {
    ok = runScript(ctx, a, problem);
  } else {
    ok = runOn(*c, ctx, a);
    problem = ctx.problem;
  }
  // What was typed and stored otherwise than given (nearest letters) is told, one line each.
  for (std::size_t start = 0; start < ctx.notes.size();) {
    // Notes are separated by line feeds, and the last may lack one: "a\nb" gives a from 0 to 1 and
    // b from 2 to 3, then start is 4 and the loop ends.
    std::size_t end = ctx.notes.find('\n', start);
    if (end == std::string::npos) end = ctx.notes.size();
    err += errorLine(path, c->name, "note: " + ctx.notes.substr(start, end - start));
    start = end + 1;
  }
  if (!ok) {
    // Output made before the failure is still handed out, such as that of the script lines that
    // had already run.
    out += ctx.out;
    err += errorLine(path, c->name, problem.empty() ? "failed" : problem);
    // A script answers ExitFailed even when one of its lines was misused, because the command line
    // that started it was right.
    return ctx.usageError && c->name != "script" ? ExitUsage : ExitFailed;
  }
  const bool saves = c->access != Access::Reads && !ctx.skipSave;
  // A program that does not lock may still have written the file meanwhile: its content is not overwritten.
  if (saves && loaded.exists && fingerprintOf(path) != loaded) {
    err += errorLine(path, c->name, path + " was changed by another program while this command ran; nothing saved");
    return ExitFailed;
  }
  // A command that changed nothing (a round that was already current, an export of boards already fixed) is
  // no step to undo, and the file stays as it was.
  if (saves && loaded.exists) {
    ctx.t->filePath = path;
    // filePath is set first, as saveDocument does, so that the comparison sees the document in the
    // state in which it would be saved. When the bytes are equal, neither the file nor the journal
    // is touched.
    if (writeTournamentBytes(*ctx.t, fonts) == loadedBytes) {
      out += ctx.out;
      return ExitOk;
    }
  }
  // The journal learns of the command before the file is replaced: once it is, the next command may start.
  std::vector<JournalEntry> journal;
  bool journaled = false;
  if (saves && loaded.exists) {
    journal = readJournal(path);
    std::vector<JournalEntry> longer = journal;
    ctx.t->filePath = path;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Joins the bytes from before the command with the hash of those about to be saved, which
    // runUndo later compares with the file. loadedBytes is moved from here and must not be read
    // afterwards; journal stays without the new entry, ready for the way back.
    longer.push_back({journalName(args), std::chrono::duration_cast<std::chrono::seconds>(now).count(),
                      contentHash(writeTournamentBytes(*ctx.t, fonts)), std::move(loadedBytes)});
    std::string why;
    journaled = writeJournal(path, std::move(longer), why);
    // Without the journal the command still counts; only its undo is lost.
    if (!journaled) err += errorLine(path, "warning", "the undo journal cannot be written: " + why);
  }
  // What a changing command reports is only true once the file holds it.
  if (saves && !saveDocument(*ctx.t, path, fonts, messages, problem)) {
    std::string why;
    // Otherwise the newest entry would carry the hash of content that was never saved, and runUndo
    // would refuse because the file does not match it.
    if (journaled) writeJournal(path, journal, why);  // the command did not happen
    err += errorLine(path, c->name, problem);
    return ExitFailed;
  }
  out += ctx.out;
  return ExitOk;
}

}  // namespace talvoren::cli
