#include "reports/export_registry.h"

#include "reports/egd_export.h"
#include "reports/exports.h"
#include "reports/standings_csv.h"

namespace talvoren {

namespace {

const std::vector<FileFilter> TextFilter{{"ASCII (*.txt)", "*.txt"}};

void useTabs(Tournament& t) {
  ExportWalllistForm form(t);
  form.clickUseTabs();
  form.ok();
}

void useBlanks(Tournament& t) {
  ExportWalllistForm form(t);
  form.clickUseBlanks();
  form.ok();
}

std::vector<ExportKind> buildExports() {
  std::vector<ExportKind> e;
  {
    ExportKind k;
    k.command = 105;
    k.label = "&Pairing/Results as...";
    k.action = "export of the pairing/results";
    k.filters = TextFilter;
    k.cli = {
        {"pairings", "pairings: the pairings and results of the current round (gives the boards their numbers).", {}}};
    k.write = exportPairingResults;
    k.separatorBefore = true;
    e.push_back(std::move(k));
  }
  {
    ExportKind k;
    k.command = 106;
    k.label = "&Walllist as...";
    k.action = "walllist export";
    k.filters = TextFilter;
    k.cli = {{"walllist", "walllist: the standings with tabs.", useTabs},
             {"walllist-blanks", "walllist-blanks: the standings with blanks.", useBlanks}};
    k.write = exportWalllist;
    k.asksFirst = true;  // "Export walllist": tabs or blanks
    e.push_back(std::move(k));
  }
  {
    ExportKind k;
    k.command = 107;
    k.label = "Wallist for the &Rating-Program...";
    k.action = "walllist for the rating program";
    k.filters = TextFilter;
    k.cli = {{"rating", "rating: the walllist for the rating program.", {}}};
    k.write = exportRatingList;
    e.push_back(std::move(k));
  }
  {
    ExportKind k;
    k.command = 108;
    k.label = "&Statistics...";
    k.action = "statistics export";
    k.filters = TextFilter;
    k.cli = {{"statistics", "statistics: nations, clubs, ranks and wins.", {}}};
    k.write = exportStatistics;
    e.push_back(std::move(k));
  }
  {
    ExportKind k;
    k.command = 119;
    k.label = "Standings as &CSV...";
    k.action = "the standings as a CSV table (UTF-8) for a spreadsheet";
    k.filters = {{"CSV (*.csv)", "*.csv"}, {"All files (*)", "*"}};
    k.cli = {{"standings-csv",
              "standings-csv: the standings as a CSV table in UTF-8 (a header row, one column per round: "
              "\"12+/w3\").",
              {}}};
    k.write = exportStandingsCsv;
    e.push_back(std::move(k));
  }
  {
    // The European Go Database: its header dialog comes first and is kept in the tournament.
    ExportKind k;
    k.command = 130;
    k.label = "&EGD Results File...";
    k.action = "EGD results file with its header dialog";
    k.filters = {{"EGD results (*.h9)", "*.h9"}, {"ASCII (*.txt)", "*.txt"}};
    k.cli = {{"egd",
              "egd: the results file of the European Go Database (ASCII), over the rounds taken into\n"
              "account; every game needs its result. Its header is kept in FILE and changed by\n"
              "--class A|B|C|D, --event TEXT, --place \"PL, Olsztyn\", --dates 2013-07-27[,2013-08-10],\n"
              "--handicap TEXT (e.g. h9), --komi 6.5, --time TEXT, --comment TEXT; class and first date\n"
              "are needed.",
              {}}};
    k.write = [](Tournament& t, const std::string& path, MessageSink& messages, std::string* reason) {
      return exportEgdResults(t, path, messages, reason);
    };
    k.problem = [](const Tournament& t) { return egdResultsLines(t).problem; };
    k.asksFirst = true;
    k.changesSettings = true;
    k.separatorBefore = true;
    e.push_back(std::move(k));
  }
  return e;
}

}  // namespace

const std::vector<ExportKind>& exportKinds() {
  static const std::vector<ExportKind> kinds = buildExports();
  return kinds;
}

const ExportKind* findExport(int command) {
  for (const ExportKind& k : exportKinds())
    if (k.command == command) return &k;
  return nullptr;
}

CliExport findCliExport(std::string_view name) {
  for (const ExportKind& k : exportKinds())
    for (const ExportCliKind& v : k.cli)
      if (v.name == name) return {&k, &v};
  return {};
}

std::vector<std::string> cliExportNames() {
  std::vector<std::string> names;
  for (const ExportKind& k : exportKinds())
    for (const ExportCliKind& v : k.cli) names.push_back(v.name);
  return names;
}

std::string exportProblem(const ExportKind& kind, const Tournament& t) { return kind.problem ? kind.problem(t) : ""; }

}  // namespace talvoren
