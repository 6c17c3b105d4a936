// publish: the standings and pairings as a folder of web pages.

#include "cli/command.h"
#include "reports/publish.h"

namespace talvoren::cli {

namespace {

bool runPublish(Context& ctx, const ParsedArgs& a) {
  const std::string& folder = a.positional[0];
  PublishOutcome outcome = publishTournament(*ctx.t, folder, a.has("force"));
  if (!outcome.ok) return ctx.fail(folder + ": " + outcome.problem);
  ctx.out +=
      folder + ": " + std::to_string(outcome.written.size()) + " files written (open " + folder + "/index.html)\n";
  return true;
}

}  // namespace

void addPublishCommand(std::vector<CliCommand>& table) {
  table.push_back({"publish",
                   "publish FILE DIR [--force]",
                   "write the standings and pairings as web pages into a folder",
                   "Writes index.html, standings.html, pairings-N.html for every paired round, players.html (who\n"
                   "plays on which board this round), games.html and style.css into DIR (made when missing):\n"
                   "UTF-8 HTML for phones, screens and paper, without scripts. Publishing again replaces the\n"
                   "files all at once: the pages are written into a new folder that then takes DIR's place, so a\n"
                   "full disk leaves DIR as it was. A folder holding files Talvoren did not write, or the pages\n"
                   "of another tournament, is refused unless --force. Links in DIR are never written through.\n"
                   "FILE is not changed.\n",
                   {{"force", false}},
                   1,
                   1,
                   Access::Reads,
                   runPublish});
}

}  // namespace talvoren::cli
