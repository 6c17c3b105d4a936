// make_manpage OUT: writes the manual page talvoren-cli(1) from the driver's own help texts (the general help
// and `help COMMAND` for every command it lists), so the page never drifts from what the program says.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/driver.h"
#include "model/version.h"

namespace {

std::string helpText(const std::vector<std::string>& args) {
  std::string out, err;
  talvoren::cli::runCommandLine(args, out, err);
  return out;
}

/// One line of plain text for troff: backslashes and minus signs escaped, a leading dot or quote disarmed.
std::string troffLine(const std::string& line) {
  std::string text;
  for (char c : line) {
    if (c == '\\')
      text += "\\e";
    else if (c == '-')
      text += "\\-";
    else
      text += c;
  }
  if (!text.empty() && (text[0] == '.' || text[0] == '\'')) text.insert(0, "\\&");
  return text;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

/// Text kept as the program prints it (its columns line up).
void preformatted(std::ostream& out, const std::vector<std::string>& text) {
  out << ".nf\n";
  for (const std::string& l : text) out << (l.empty() ? ".sp" : troffLine(l)) << "\n";
  out << ".fi\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_manpage OUT\n");
    return 2;
  }
  const std::vector<std::string> general = lines(helpText({"--help"}));
  // The general help: a title line, the usage block, the description, "Commands:", the list, the closing notes.
  std::vector<std::string> description, commands, notes;
  std::size_t k = 0;
  while (k < general.size() && general[k].rfind("Usage:", 0) != 0) ++k;
  while (k < general.size() && !general[k].empty()) ++k;
  for (++k; k < general.size() && general[k] != "Commands:"; ++k) description.push_back(general[k]);
  for (++k; k < general.size() && !general[k].empty(); ++k) {
    const std::string& l = general[k];
    const std::size_t start = l.find_first_not_of(' ');
    if (start != std::string::npos) commands.push_back(l.substr(start, l.find(' ', start) - start));
  }
  for (++k; k < general.size(); ++k) notes.push_back(general[k]);
  while (!description.empty() && description.back().empty()) description.pop_back();
  if (commands.empty()) {
    std::fprintf(stderr, "make_manpage: the general help lists no commands\n");
    return 1;
  }

  std::ofstream out(argv[1], std::ios::binary);
  out << ".TH TALVOREN\\-CLI 1 \"\" \"Talvoren " << talvoren::ProgramVersion << "\" \"User Commands\"\n"
      << ".SH NAME\n"
      << "talvoren\\-cli \\- run a Go tournament (McMahon or Swiss) from the command line\n"
      << ".SH SYNOPSIS\n"
      << ".B talvoren\\-cli\n.I COMMAND FILE\n[\\fIARGUMENTS\\fR] [\\fIOPTIONS\\fR]\n.br\n"
      << ".B talvoren\\-cli help\n.I COMMAND\n"
      << ".SH DESCRIPTION\n";
  for (const std::string& l : description) out << (l.empty() ? ".PP" : troffLine(l)) << "\n";
  out << ".SH COMMANDS\n";
  for (const std::string& name : commands) {
    out << ".SS " << troffLine(name) << "\n";
    preformatted(out, lines(helpText({"help", name})));
  }
  out << ".SH NOTES\n";
  for (const std::string& l : notes) out << (l.empty() ? ".PP" : troffLine(l)) << "\n";
  out << ".SH SEE ALSO\n.BR talvoren (1)\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_manpage: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
