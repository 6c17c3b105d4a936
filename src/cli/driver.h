#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

namespace talvoren {
class Tournament;
class FileSystem;
}  // namespace talvoren

namespace talvoren::cli {

/// Exit codes of talvoren-cli.
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;  // the command was refused or failed; the file is unchanged
inline constexpr int ExitUsage = 2;   // the command line itself is wrong

/// Runs one command line of talvoren-cli (arguments without the program name); answers the exit code.
/// Normal output (UTF-8) goes to `out`, one-line error messages to `err`; `input` is read by `script FILE -`.
/// A command that changes the tournament loads FILE, runs, recomputes and saves it; when it fails nothing is
/// saved, so the file stays as it was.
int runCommandLine(const std::vector<std::string>& args, std::string& out, std::string& err,
                   std::istream* input = nullptr);

/// Called with the command's name and the tournament after every command that changed it, once it is
/// recomputed and before anything is saved (in a script after every line). The tests check there that nothing
/// was left for a later recompute; while it is empty nothing is called.
using CommandObserver = std::function<void(const std::string& command, const Tournament& t)>;
/// Sets the observer for the commands that follow (an empty one removes it).
void setCommandObserver(CommandObserver observer);

/// The file system under the save of FILE (the journal, exports and printouts keep the disk): the tests put
/// a faulty one there to make a save fail, or to stop the program between the journal and the save. nullptr
/// is the disk.
void setSaveFileSystem(FileSystem* fs);

/// Splits one script line into words: blanks separate, "double" and 'single' quotes group, a backslash escapes
/// the next character, and an unquoted word beginning with # starts a comment. Answers false (with `problem`)
/// for an unterminated quote.
bool splitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& problem);

}  // namespace talvoren::cli
