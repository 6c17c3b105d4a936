// Players from the rating list of the European Go Database: import-egd.

#include <set>

#include "cli/command.h"
#include "model/scores.h"
#include "reports/egd_rating_list.h"

namespace talvoren::cli {

namespace {

bool runImportEgd(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  const std::string& source = a.positional[0];
  const std::vector<std::string> pins = a.values("pin"), names = a.values("name"), countries = a.values("country");
  if (pins.empty() && names.empty() && countries.empty())
    return ctx.fail("name the players to add with --pin, --name or --country");
  std::string problem;
  std::optional<EgdRatingList> list = loadEgdRatingList(source, problem);
  if (!list) return ctx.fail(source + ": " + problem);

  // The chosen entries in the list's order, each once.
  std::set<int> chosen;
  for (const std::string& pin : pins) {
    bool found = false;
    for (std::size_t k = 0; k < list->entries.size(); ++k)
      if (list->entries[k].pin == pin) chosen.insert(static_cast<int>(k)), found = true;
    if (!found) return ctx.fail(source + ": no player with the PIN " + pin);
  }
  for (const std::string& name : names) {
    auto text = toDocumentText(ctx, name, "--name");
    if (!text) return false;
    std::vector<int> found = findEgdName(*list, *text);
    if (found.empty()) return ctx.fail(source + ": no player named \"" + name + "\"");
    chosen.insert(found.begin(), found.end());
  }
  for (const std::string& country : countries) {
    std::size_t before = chosen.size();
    for (std::size_t k = 0; k < list->entries.size(); ++k)
      if (egdSearchFolded(list->entries[k].country) == egdSearchFolded(country)) chosen.insert(static_cast<int>(k));
    if (chosen.size() == before) return ctx.fail(source + ": no player from the country \"" + country + "\"");
  }

  ctx.messages->answer(Question::DuplicatePlayer, a.has("allow-duplicate") ? Answer::Yes : Answer::No);
  int added = 0, skipped = 0;
  for (int k : chosen) {
    const EgdListEntry& e = list->entries[static_cast<std::size_t>(k)];
    if (addEgdPlayer(t, e, *ctx.messages) >= 0) {
      ++added;
    } else if (t.playerCount() >= MaxPlayers) {
      return ctx.fail("the player table is full (" + std::to_string(MaxPlayers) + " players)");
    } else {
      ++skipped;
      ctx.out +=
          "not added (already registered): " + toTerminalText(e.surname + " " + e.firstName) + " " + e.pin + "\n";
    }
  }
  recompute(t);
  ctx.out += std::to_string(added) + (added == 1 ? " player" : " players") + " imported";
  if (skipped > 0) ctx.out += ", " + std::to_string(skipped) + " already registered";
  ctx.out += "\n";
  return true;
}

}  // namespace

void addEgdCommands(std::vector<CliCommand>& table) {
  table.push_back({"import-egd",
                   "import-egd FILE LIST [--pin P]... [--name \"Surname Given\"]... [--country C]... "
                   "[--allow-duplicate]",
                   "add players from the EGD rating list",
                   "LIST is the rating list of the European Go Database as it publishes it (the page with one\n"
                   "player per line). --pin adds the player with that PIN, --name the players of that name\n"
                   "(\"Surname Given\"; case and accents do not count), --country every player of that country\n"
                   "code; each may be given many times. A player gets names, grade, country, club, GoR as rating\n"
                   "and his PIN. One already registered (same PIN, or same names and grade) is left out unless\n"
                   "--allow-duplicate is given.\n",
                   {{"pin", true}, {"name", true}, {"country", true}, {"allow-duplicate", false}},
                   1,
                   1,
                   Access::Modifies,
                   runImportEgd});
}

}  // namespace talvoren::cli
