// Commands that show or write the tournament: show, export, print.

#include <filesystem>

#include "cli/command.h"
#include "cli/undo_journal.h"
#include "cli/views.h"
#include "dialogs/egd_header_form.h"
#include "platform/native_path.h"
#include "platform/pdf_print_device.h"
#include "reports/egd_export.h"
#include "reports/export_registry.h"
#include "reports/import.h"
#include "reports/printed_lists.h"
#include "reports/winners.h"
#include "shell/command_table.h"

namespace talvoren::cli {

namespace {

bool runShow(Context& ctx, const ParsedArgs& a) {
  const std::string& what = a.positional[0];
  const Tournament& t = *ctx.t;
  if (what == "walllist") {
    ctx.out += walllistViewText(t);
  } else if (what == "pairings") {
    ctx.out += pairingViewText(t);
  } else if (what == "players") {
    ctx.out += playersViewText(t);
  } else if (what == "not-playing") {
    ctx.out += notPlayingViewText(t);
  } else if (what == "unwanted") {
    ctx.out += unwantedViewText(t);
  } else if (what == "winners") {
    ctx.out += winnersViewText(t);
  } else {
    return ctx.fail("expects walllist, pairings, players, not-playing, unwanted or winners, not \"" + what + "\"");
  }
  return true;
}

const char* const EgdOptions[] = {"class", "event", "place", "dates", "handicap", "komi", "time", "comment"};

// The EGD header options over the stored header; the result is checked as the dialog checks it.
bool applyEgdOptions(Context& ctx, const ParsedArgs& a) {
  EgdHeaderForm form(*ctx.t);
  EgdHeader& h = form.header;
  for (const char* name : EgdOptions) {
    auto v = a.value(name);
    if (!v) continue;
    auto text = toDocumentText(ctx, *v, "--" + std::string(name));
    if (!text) return false;
    const std::string option = name;
    if (option == "class") h.tournamentClass = *text;
    if (option == "event") h.event = *text;
    if (option == "place") splitEgdPlace(*text, h.placeCountry, h.placeCity);
    if (option == "dates") splitEgdDates(*text, h.firstDate, h.lastDate);
    if (option == "handicap") h.handicapRule = *text;
    if (option == "komi") h.komi = *text;
    if (option == "time") h.timeSystem = *text;
    if (option == "comment") h.comment = *text;
  }
  std::string problem = form.ok();
  if (!problem.empty()) return ctx.fail(problem);
  return true;
}

// An output file replaces what is there only when the user says so, as `new` does.
bool mayWrite(Context& ctx, const ParsedArgs& a, const std::string& path) {
  std::error_code ec;
  // The tournament (or its undo journal) is never an output, --force or not: an export written over it would
  // leave neither the tournament nor a way back.
  if (sameFile(path, ctx.filePath)) return ctx.fail(path + ": is the tournament file itself; name another file");
  if (sameFile(path, journalPath(ctx.filePath))) return ctx.fail(path + ": is the undo journal of the tournament");
  // A folder is never replaced, --force or not: saying it exists would only send the director to --force.
  if (std::filesystem::is_directory(pathFromUtf8(path), ec)) return ctx.fail(path + ": is a folder, not a file");
  if (a.has("force") || !std::filesystem::exists(std::filesystem::symlink_status(pathFromUtf8(path), ec))) return true;
  return ctx.fail(path + ": the file already exists (use --force to replace it)");
}

// "pairings, walllist, … or egd": the command-line kinds of the export registry.
std::string exportKindList(const std::string& join, const std::string& lastJoin) {
  std::vector<std::string> names = cliExportNames();
  std::string list;
  for (std::size_t k = 0; k < names.size(); ++k)
    list += (k == 0 ? "" : k + 1 == names.size() ? lastJoin : join) + names[k];
  return list;
}

bool runExport(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  const std::string& what = a.positional[0];
  const std::string& path = a.positional[1];
  const CliExport kind = findCliExport(what);
  if (!kind.kind) return ctx.fail("expects " + exportKindList(", ", " or ") + ", not \"" + what + "\"");
  const bool egd = kind.kind->command == number(Cmd::EgdResultsFile);
  if (!egd)
    for (const char* name : EgdOptions)
      if (a.has(name)) return ctx.fail("--" + std::string(name) + " belongs to the egd export only");
  if (!mayWrite(ctx, a, path)) return false;
  if (egd && !applyEgdOptions(ctx, a)) return false;
  if (kind.variant->prepare) kind.variant->prepare(t);
  if (std::string problem = exportProblem(*kind.kind, t); !problem.empty()) return ctx.fail(toTerminalText(problem));
  std::string reason;
  if (!kind.kind->write(t, path, *ctx.messages, &reason))
    return ctx.fail(path + ": " + ctx.messages->joined() + (reason.empty() ? "" : " (" + reason + ")"));
  return true;
}

// The help of `export`: one sentence per kind, from the registry.
std::string exportDetails() {
  std::string text;
  for (const ExportKind& k : exportKinds())
    for (const ExportCliKind& v : k.cli) text += v.help + "\n";
  return text +
         "FILE is saved afterwards, as the export may number boards and remembers the walllist form. An existing\n"
         "OUT is only replaced with --force.\n";
}

bool runImport(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  const std::string& source = a.positional[0];
  std::error_code ec;
  if (!std::filesystem::exists(pathFromUtf8(source), ec)) return ctx.fail(source + ": no such file");
  if (!std::filesystem::is_regular_file(pathFromUtf8(source), ec))
    return ctx.fail(source + ": not a file (a folder or a device)");
  ImportReport report = a.has("tournament") ? importPlayersFromTournament(t, source, *ctx.messages)
                                            : importPlayersFromText(t, source, *ctx.messages);
  if (!report.opened) return ctx.fail(source + ": " + ctx.messages->joined());
  if (a.has("tournament") && report.added == 0 && !ctx.messages->shown().empty()) {
    return ctx.fail(source + ": " + ctx.messages->joined());
  }
  ctx.out += std::to_string(report.added) + (report.added == 1 ? " player imported" : " players imported") +
             (report.readAsTournament ? " (the file is a tournament file: its players were taken)" : "") + "\n";
  std::string dropped = notImportedMessage(report);
  if (!dropped.empty()) ctx.out += toTerminalText(dropped) + "\n";
  std::string changes = importChangesMessage(report);
  if (!changes.empty()) ctx.out += toTerminalText(changes) + "\n";
  return true;
}

bool runPrint(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  const std::string& what = a.positional[0];
  auto pdf = a.value("pdf");
  if (!pdf || pdf->empty()) return ctx.fail("--pdf OUT is required (the printout is written as a PDF file)");
  if (!mayWrite(ctx, a, *pdf)) return false;
  int copies = 1;
  if (auto c = a.value("copies")) {
    auto n = parseInteger(*c);
    if (!n || *n < 1 || *n > 99) return ctx.fail("--copies expects 1 to 99, not \"" + *c + "\"");
    copies = static_cast<int>(*n);
  }
  bool needsPlayer = what == "checkcard";
  if (needsPlayer != (a.positional.size() == 2)) {
    return ctx.fail(needsPlayer ? "checkcard needs a PLAYER" : what + " takes no PLAYER");
  }
  PdfPrintDevice device(*pdf);
  if (auto paper = a.value("paper")) {
    if (*paper == "a4") {
      device.setPaper(PdfPrintDevice::Paper::A4);
    } else if (*paper == "letter") {
      device.setPaper(PdfPrintDevice::Paper::Letter);
    } else {
      return ctx.fail("--paper expects a4 or letter, not \"" + *paper + "\"");
    }
  }
  device.setStartsLandscape(a.has("landscape"));
  LOGFONT font = ctx.fonts->printer;
  if (auto size = a.value("font-size")) {
    auto pt = parseInteger(*size);
    if (!pt || *pt < SmallestPrintPoints || *pt > 72)
      return ctx.fail("--font-size expects 6 to 72 points, not \"" + *size + "\"");
    font = withPixelHeight(font, pointsToPixels(static_cast<int>(*pt)));
  }
  PrinterSelection printer;
  printer.deviceName = PdfPrintDevice::PrinterName;
  PrintTarget target{device, printer, font, *ctx.messages};
  PrintResult result;
  if (what == "walllist") {
    result = printWalllist(t, target, copies);
  } else if (what == "pairings") {
    result = printPairingList(t, target, copies);
  } else if (what == "controllist") {
    result = printControlList(t, target);
  } else if (what == "winners") {
    int places = t.winnersPlaces < 0 ? automaticWinnersPlaces(t) : t.winnersPlaces;
    int minWins = t.winnersMinWins < 0 ? automaticWinnersMinWins(t.currentRound) : t.winnersMinWins;
    result = printWinners(t, target, places, minWins);
  } else if (what == "checkcard") {
    auto i = findPlayerByNumber(ctx, a.positional[1]);
    if (!i) return false;
    result = printCheckcard(t, *i, target);
  } else {
    return ctx.fail("expects walllist, pairings, controllist, winners or checkcard, not \"" + what + "\"");
  }
  if (result != PrintResult::Printed) {
    std::string why = ctx.messages->joined();
    if (why.empty()) why = device.lastError();
    return ctx.fail(*pdf + ": the printout failed" + (why.empty() ? std::string() : ": " + why));
  }
  ctx.out += *pdf + ": " + std::to_string(device.pageCount()) + (device.pageCount() == 1 ? " page\n" : " pages\n");
  return true;
}

}  // namespace

void addOutputCommands(std::vector<CliCommand>& table) {
  table.push_back({"show",
                   "show FILE walllist|pairings|players|not-playing|unwanted|winners",
                   "show a list on the terminal",
                   "walllist: the standings. pairings: the pairings and results of the current round with the\n"
                   "board numbers as the pairing view shows them (`result FILE --board N` takes them) and every\n"
                   "player's number, the forced pairings in a section of their own, then the free players and\n"
                   "those who do not play. players: every player with number, strength, country, club, rating\n"
                   "and registration. not-playing: the players who do not play this round. unwanted: the unwanted\n"
                   "pairings. winners: the settings of the winners list and its groups.\n",
                   {},
                   1,
                   1,
                   Access::Reads,
                   runShow});
  table.push_back({"export",
                   "export FILE " + exportKindList("|", "|") + " OUT [EGD options] [--force]",
                   "write an export of the tournament into a file",
                   exportDetails(),
                   {{"class", true},
                    {"event", true},
                    {"place", true},
                    {"dates", true},
                    {"handicap", true},
                    {"komi", true},
                    {"time", true},
                    {"comment", true},
                    {"force", false}},
                   2,
                   2,
                   Access::Modifies,
                   runExport});
  table.push_back({"import",
                   "import FILE SOURCE [--tournament]",
                   "add players from a text list or a tournament file",
                   "SOURCE is a text file with one player per line: surname | first name | strength | club |\n"
                   "country | rating | registration (p or f), \";\" starts a comment. With --tournament SOURCE is\n"
                   "another tournament file whose players are copied without their games. New countries and\n"
                   "clubs are added; existing players are never changed.\n",
                   {{"tournament", false}},
                   1,
                   1,
                   Access::Modifies,
                   runImport});
  table.push_back(
      {"print",
       "print FILE walllist|pairings|controllist|winners|checkcard [PLAYER] --pdf OUT [--copies N] "
       "[--paper a4|letter] [--landscape] [--font-size PT] [--force]",
       "print a list into a PDF file",
       "The printouts of the program, written as PDF in Courier. The pairing list gives the boards\n"
       "their numbers, so FILE is saved afterwards. checkcard needs the PLAYER number. --copies\n"
       "repeats the walllist or the pairing list. An existing OUT is only replaced with --force.\n"
       "--paper: A4 (the default) or Letter. --landscape: landscape pages. --font-size: the\n"
       "printer font in points, 6 to 72 (default: the tournament's printer font, usually 10).\n"
       "A list wider than the page turns to landscape and then to a smaller font, down to 6\n"
       "points, so that every column is on the page; a chosen landscape or font is kept.\n",
       {{"pdf", true}, {"copies", true}, {"force", false}, {"paper", true}, {"landscape", false}, {"font-size", true}},
       1,
       2,
       Access::Modifies,
       runPrint});
}

}  // namespace talvoren::cli
