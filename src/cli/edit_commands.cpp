// Commands that change what the player, super-bar, unwanted-pairings and winners dialogs change:
// change-player, super-bar, unwanted, winners, winner-group.

#include <algorithm>
#include <array>
#include <iterator>

#include "cli/command.h"
#include "cli/views.h"
#include "dialogs/placement_criteria_form.h"
#include "dialogs/player_view_form.h"
#include "dialogs/superbar_form.h"
#include "dialogs/unwanted_pairings_form.h"
#include "dialogs/winner_group_form.h"
#include "dialogs/winners_form.h"
#include "model/scores.h"
#include "model/text.h"
#include "platform/dialogs_platform.h"
#include "reports/winners.h"

namespace talvoren::cli {

namespace {

/// The player dialog prints no card when the command line drives it.
class NoCheckcardPrinter : public CheckcardPrinter {
 public:
  bool printerSelected() const override { return false; }
  bool printCheckcard(const Tournament&, int) override { return false; }
};

/// Reads switch option --name (on/off, yes/no, 1/0) into `field` when given.
bool switchOption(Context& ctx, const ParsedArgs& a, const std::string& name, bool& field) {
  // An absent option answers true and leaves field alone, so the value the caller put there
  // stands. A word that is no switch sets the problem and leaves field alone too.
  auto v = a.value(name);
  if (!v) return true;
  auto b = parseSwitch(*v);
  if (!b) return ctx.fail("--" + name + " expects on or off, not \"" + *v + "\"");
  field = *b;
  return true;
}

// ---- change-player

bool runChangePlayer(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  auto i = findPlayerByNumber(ctx, a.positional[0]);
  if (!i) return false;
  if (a.options.empty()) return ctx.fail("nothing to change (see talvoren-cli help change-player)");
  ScriptedTextInput input;
  NoCheckcardPrinter printer;
  // The change goes through the dialog's form so that its checks apply. input and printer take the
  // place of the user's typing and of a real printer; they are declared before the form so that
  // they outlive it.
  ViewPlayerForm form(t, *i, *ctx.messages, input, printer);
  // parseArguments lets an empty value through, as in --surname=, so the refusal has to be here.
  // has() comes first because value() holds nothing when the option is absent, and reading through
  // it would be undefined.
  if (a.has("surname") && a.value("surname")->empty()) return ctx.fail("--surname cannot be empty");
  if (!readPlayerFields(ctx, a, {form.surname, form.firstName, form.country, form.club, form.strength, form.info,
                                 form.rating}) ||
      !switchOption(ctx, a, "joker", form.joker) || !switchOption(ctx, a, "asian-name", form.asianName)) {
    return false;
  }
  if (auto v = a.value("smms")) {
    // "Change SMMS" asks for the start score doubled, in whole points.
    auto quarters = parseHalfPoints(*v);
    if (!quarters)
      return ctx.fail("--smms expects a start score in points (halves allowed, e.g. 12.5), not \"" + *v + "\"");
    // 12.5 is parsed to 50 quarters, and half of that, 25, is the doubled start score the question
    // expects. The answer has to be laid ready before the button is pressed, because the form asks
    // for it during that call.
    input.answerNext(std::to_string(*quarters / 2));
    form.pressChangeSmms();
  }
  // A country or club that is not in the lists yet is added, as add-player does.
  ctx.messages->answer(Question::NoCountryMatch, Answer::Ok);
  ctx.messages->answer(Question::NoClubMatch, Answer::Ok);
  // On failure the callers drop the document without saving it, so whatever was already changed in
  // memory does not reach the file.
  if (!form.save()) return ctx.fail(ctx.messages->joined("Your Error") + ctx.messages->joined("My Error"));
  return true;
}

// ---- super-bar

bool runSuperBar(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  const std::string& how = a.positional[0];
  if (how != "add" && how != "remove") return ctx.fail("expects add or remove, not \"" + how + "\"");
  std::vector<int> players;
  for (std::size_t k = 1; k < a.positional.size(); ++k) {
    auto i = findPlayerByNumber(ctx, a.positional[k]);
    if (!i) return false;
    players.push_back(*i);
  }
  // Every player is checked before any moves, so that a refused one leaves the others as they were too.
  SuperBarForm check(t);
  // Being in either list is enough here: a present member passes `add` and a non-member of the
  // top-bar group passes `remove`, and the second loop then leaves them alone. ctx.fail stops the
  // command before the first move.
  for (int i : players) {
    const bool listed =
        std::find(check.topPlayers().begin(), check.topPlayers().end(), i) != check.topPlayers().end() ||
        std::find(check.superPlayers().begin(), check.superPlayers().end(), i) != check.superPlayers().end();
    if (!listed) {
      return ctx.fail("player " + playerLabel(t, i) +
                      " is not in the top-bar group; only its players can be super-bar members");
    }
  }
  for (int i : players) {
    // A new form for each player, so that his row is looked up in lists that already show the
    // moves made before him; a row kept from an earlier form could point at somebody else.
    SuperBarForm form(t);
    // The list the player has to leave: the top-bar players for add, the super-bar members for
    // remove. A player named twice is no longer in it the second time and is skipped.
    const std::vector<int16_t>& from = how == "add" ? form.topPlayers() : form.superPlayers();
    auto it = std::find(from.begin(), from.end(), i);
    if (it == from.end()) continue;  // already where it is asked to be
    const int row = static_cast<int>(it - from.begin());
    if (how == "add") {
      form.doubleClickTop(row);
    } else {
      form.doubleClickSuper(row);
    }
  }
  return true;
}

// ---- unwanted

/// The record of the pair (a, b) in either order, -1 when there is none.
int unwantedRecordOf(const Tournament& t, int a, int b) {
  // The order of the two players carries no meaning, so a record of 3 and 7 is also found when 7
  // and 3 are asked for. The first match is taken.
  for (std::size_t k = 0; k < t.unwanted.size(); ++k) {
    const UnwantedPairing& u = t.unwanted[k];
    if ((u.player1 == a && u.player2 == b) || (u.player1 == b && u.player2 == a)) return static_cast<int>(k);
  }
  return -1;
}

bool runUnwanted(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  const std::string& how = a.positional[0];
  if (how == "list") {
    if (a.positional.size() != 1 || a.has("forbidden"))
      return ctx.fail("list takes no players (usage: unwanted FILE list)");
    ctx.out += unwantedViewText(t);
    // The command is registered as modifying, so a mere listing has to say that nothing is to be
    // saved. The lock is taken for it all the same, because runCommandLine decides on that from
    // the table alone.
    ctx.skipSave = true;
    return true;
  }
  if (how != "add" && how != "remove" && how != "forbidden" && how != "unforbidden") {
    return ctx.fail("expects add, remove, forbidden, unforbidden or list, not \"" + how + "\"");
  }
  // The table lets 1 to 3 arguments through, because list takes one and the others three. The
  // exact number is checked here, before positional[1] and positional[2] are read.
  if (a.positional.size() != 3) {
    return ctx.fail(how + " needs two players (usage: unwanted FILE " + how + " PLAYER PLAYER)");
  }
  if (a.has("forbidden") && how != "add") return ctx.fail("--forbidden belongs to add only");
  auto p1 = findPlayerByNumber(ctx, a.positional[1]);
  if (!p1) return false;
  auto p2 = findPlayerByNumber(ctx, a.positional[2]);
  if (!p2) return false;
  if (*p1 == *p2) return ctx.fail("a player cannot be paired with himself");
  UnwantedPairingsForm form(t, *ctx.messages);
  const std::string pair = playerLabel(t, *p1) + " and " + playerLabel(t, *p2);
  if (how == "add") {
    // The form takes a pair as two double clicks, one for each player. A negative shownRecord()
    // afterwards means that there is no new record to show, as for a pair that has one already,
    // and the form's own messages become the problem.
    form.doubleClickPlayer(*p1);
    form.doubleClickPlayer(*p2);
    if (form.shownRecord() < 0) return ctx.fail(ctx.messages->joined());
    // A toggle, not a setting: this relies on a new record starting as not forbidden.
    if (a.has("forbidden")) form.toggleForbidden();
    return true;
  }
  const int k = unwantedRecordOf(t, *p1, *p2);
  if (k < 0) return ctx.fail("there is no unwanted pairing of " + pair);
  // The index in t.unwanted is used as the row in the form, so both have to keep the records in
  // the same order.
  form.selectUnwanted(k);
  if (how == "remove") {
    form.pressDelete();
  } else if ((how == "forbidden") != form.forbiddenChecked()) {
    // The form can only flip the mark, so it is flipped just when it differs from what is asked.
    // unforbidden on a forbidden pair compares false with true and toggles; given again, it
    // compares false with false and does nothing.
    form.toggleForbidden();
  }
  return true;
}

// ---- winners

bool runWinners(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  if (a.has("auto") && (a.has("places") || a.has("min-wins"))) {
    return ctx.fail("--auto and --places/--min-wins exclude each other");
  }
  // Without options the settings are only shown; skipSave then keeps runCommandLine from saving,
  // although the command counts as modifying.
  if (a.options.empty()) {
    ctx.out += winnersViewText(t);
    ctx.skipSave = true;
    return true;
  }
  PrintWinnersForm form(t);
  if (a.has("auto")) {
    // clickAutomatic() flips the setting, hence the test before it here and below. Giving places
    // or wins by hand turns the automatic off, and that is settled before the limits are read and
    // the values set.
    if (!form.automatic()) form.clickAutomatic();
  } else if (a.has("places") || a.has("min-wins")) {
    if (form.automatic()) form.clickAutomatic();
  }
  if (auto v = a.value("places")) {
    auto n = parseInteger(*v);
    if (!n || *n < form.placesMin() || *n > form.placesMax()) {
      return ctx.fail("--places expects a number from " + std::to_string(std::max(1, form.placesMin())) + " to " +
                      std::to_string(form.placesMax()) + " (the number of players), not \"" + *v + "\"");
    }
    form.setPlaces(static_cast<int>(*n));
  }
  if (auto v = a.value("min-wins")) {
    // 2.5 is parsed to 10 quarters and halved to 5 half wins, the unit of minWinsMax() and
    // setMinWins(). For the message the limit is doubled again, because scoreText takes quarters.
    auto quarters = parseHalfPoints(*v);
    if (!quarters || *quarters / 2 > form.minWinsMax()) {
      return ctx.fail("--min-wins expects wins from 0 to " + toTerminalText(scoreText(form.minWinsMax() * 2)) +
                      " in half wins (e.g. 2 or 2.5), not \"" + *v + "\"");
    }
    form.setMinWins(*quarters / 2);
  }
  // Starts with the form's present value, so that without the option the comparison below finds no
  // difference and nothing is clicked.
  bool noNamesTwice = form.noNamesTwice();
  if (!switchOption(ctx, a, "no-names-twice", noNamesTwice)) return false;
  if (noNamesTwice != form.noNamesTwice()) form.clickNoNamesTwice();
  form.close();
  return true;
}

// ---- winner-group

/// A strength option of a winner group, or nullopt with ctx.problem set.
std::optional<Strength> strengthOption(Context& ctx, const ParsedArgs& a, const std::string& name, Strength current) {
  // An absent option gives back current, so the caller need not tell the cases apart. nullopt is
  // kept for a bad strength, whose problem is already set when it is returned.
  auto v = a.value(name);
  if (!v) return current;
  const Strength s = parseStrength(*v);
  if (s == InvalidStrength) {
    ctx.fail("--" + name + " expects a strength from 7d to 35k, not \"" + *v + "\"");
    return std::nullopt;
  }
  return s;
}

bool runWinnerGroup(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  const std::string& how = a.positional[0];
  if (how != "add" && how != "change" && how != "remove") {
    return ctx.fail("expects add, change or remove, not \"" + how + "\"");
  }
  const bool numbered = how != "add";
  // change and remove need the word and a number, add only the word. After this check
  // positional[1] may be read whenever numbered is true.
  if (a.positional.size() != (numbered ? 2u : 1u)) {
    return ctx.fail(numbered ? how + " needs the group's number (usage: winner-group FILE " + how + " N)"
                             : std::string("add takes no group number"));
  }
  if (how == "remove" && !a.options.empty()) return ctx.fail("remove takes no options");
  PrintWinnersForm form(t);
  // For add this is one past the last group. For change and remove it is replaced by N - 1, as
  // users count from 1: group 2 has index 1.
  int k = static_cast<int>(t.winnerGroups.size());
  if (numbered) {
    auto n = parseInteger(a.positional[1]);
    if (!n || *n < 1 || *n > static_cast<long>(t.winnerGroups.size())) {
      return ctx.fail(
          "\"" + a.positional[1] + "\" is not a winner group (" +
          (t.winnerGroups.empty() ? std::string("there is none") : "1 to " + std::to_string(t.winnerGroups.size())) +
          "; see talvoren-cli winners FILE)");
    }
    k = static_cast<int>(*n) - 1;
  }
  form.selectGroup(k);
  if (how == "remove") {
    form.remove(*ctx.messages);
    return true;
  }
  // A copy taken before anything is edited. Options that are not given fall back to it: to the
  // group's present values for change, to those of a default WinnerGroup for add.
  const WinnerGroup shown = numbered ? *std::next(t.winnerGroups.begin(), k) : WinnerGroup{};
  auto from = strengthOption(ctx, a, "from", shown.strongest);
  if (!from) return false;
  auto to = strengthOption(ctx, a, "to", shown.weakest);
  if (!to) return false;
  // A stronger player has the smaller Strength value, so --from 5k --to 1k is refused while equal
  // ends pass. If change is given only one end, it is compared with the other end the group
  // already has.
  if (*from > *to) return ctx.fail("--from must not be weaker than --to");
  int places = shown.places;
  if (auto v = a.value("places")) {
    auto n = parseInteger(*v);
    if (!n || *n < 1 || *n > MaxWinnerGroupPlaces) {
      return ctx.fail("--places expects a number from 1 to " + std::to_string(MaxWinnerGroupPlaces) + ", not \"" + *v +
                      "\"");
    }
    places = static_cast<int>(*n);
  }
  // Stays without a value when --criteria is absent, which the edit below takes to mean that the
  // group keeps its criteria.
  std::optional<std::array<int16_t, MaxCriteria>> criteria;
  if (auto v = a.value("criteria")) {
    criteria.emplace();
    if (auto problem = parseCriteria(*v, *criteria)) return ctx.fail("--criteria: " + *problem);
  }
  // The group is added only now that every option has been accepted, so a refusal above leaves no
  // unfinished group in the tournament.
  if (how == "add") form.add();
  form.edit(*ctx.messages, [&](WinnerGroupForm& g) {
    g.setFrom(StrongestStrength);  // widest first, so that neither end is held by the other's old value
    // Take a group from 10k to 20k that becomes 3d to 1d: with the strongest end still at 10k,
    // setting 1d here would turn the range upside down.
    g.setTo(*to);
    g.setFrom(*from);
    g.setPlaces(places);
    if (!criteria) return;
    // "Change Sort-Criteria" on the group: the list is emptied and the criteria are picked in order.
    PlacementCriteriaForm picker(g.criteria());
    picker.clear();
    for (int16_t c : *criteria) {
      // The array has a fixed size; a shorter list of criteria ends at this mark.
      if (c == EndOfCriteria) break;
      // Asked for anew for each criterion, because a pick can change what the right-hand list
      // offers and with it the rows.
      const std::vector<int16_t>& offered = picker.rightCodes();
      picker.doubleClickRight(static_cast<int>(std::find(offered.begin(), offered.end(), c) - offered.begin()));
    }
    picker.accept(g.criteria());
  });
  // Read after the group was added: with two groups before, this prints 3, the number that change
  // and remove then accept.
  if (how == "add") ctx.out += std::to_string(t.winnerGroups.size()) + "\n";
  return true;
}

}  // namespace

// Each entry gives, in this order, name, usage, summary, details, options with whether they take a
// value, the least and greatest number of arguments, access and handler. The handlers read
// positional[0] without a test, so they depend on a minimum of at least 1 here.
void addEditCommands(std::vector<CliCommand>& table) {
  table.push_back(
      {"change-player",
       "change-player FILE PLAYER [--surname S] [--first-name F] [--strength 3k] [--country C] [--club C] "
       "[--rating R] [--info I] [--joker on|off] [--asian-name on|off] [--smms S]",
       "change a registered player's data",
       "Changes the given fields of the player and keeps the others, with the checks of the player dialog:\n"
       "an invalid strength is refused; a country or club that is not in the lists yet is added to them.\n"
       "A new strength or rating changes the start score and the order as in the window. --smms fixes the\n"
       "start score (in points, halves allowed) as \"Change SMMS\" does; it no longer follows the bars.\n",
       {{"surname", true},
        {"first-name", true},
        {"strength", true},
        {"country", true},
        {"club", true},
        {"rating", true},
        {"info", true},
        {"joker", true},
        {"asian-name", true},
        {"smms", true}},
       1,
       1,
       Access::Modifies,
       runChangePlayer});
  // At least two arguments, the word add or remove and one player; -1 leaves the number of players
  // open.
  table.push_back({"super-bar",
                   "super-bar FILE add|remove PLAYER...",
                   "make players super-bar members or take them out",
                   "Only players of the top-bar group can be members; a member starts one point above the\n"
                   "upper bar. A player already where he is asked to be is left alone. `show FILE players`\n"
                   "marks the members.\n",
                   {},
                   2,
                   -1,
                   Access::Modifies,
                   runSuperBar});
  // One entry serves forms with one and with three arguments, so parseArguments lets two through
  // and runUnwanted has to refuse them. --forbidden takes no value, so a word after it is still
  // read as a player.
  table.push_back({"unwanted",
                   "unwanted FILE add PLAYER PLAYER [--forbidden] | remove|forbidden|unforbidden PLAYER PLAYER | list",
                   "unwanted pairings: add, remove, forbid or list them",
                   "add: the two players should not be paired; with --forbidden they are never paired. A pair\n"
                   "that has a record already is refused. remove: the pair's record goes. forbidden / unforbidden:\n"
                   "the pair is avoided at any cost / merely unwanted. list (or `show FILE unwanted`): every record.\n",
                   {{"forbidden", false}},
                   1,
                   3,
                   Access::Modifies,
                   runUnwanted});
  // No positional arguments at all. --auto is a mere switch, while --no-names-twice needs on or
  // off, so that it can also be turned off again.
  table.push_back({"winners",
                   "winners FILE [--places N] [--min-wins W] [--auto] [--no-names-twice on|off]",
                   "the settings of the winners list; without options shows them",
                   "--places: the places shown (1 to the number of players). --min-wins: the wins (halves\n"
                   "allowed, e.g. 2.5) that make a winner too. --auto: both are calculated from the tournament.\n"
                   "--no-names-twice: a player already named is not named in a later winner group again.\n"
                   "`print FILE winners` uses these settings; `winner-group` edits the groups.\n",
                   {{"places", true}, {"min-wins", true}, {"auto", false}, {"no-names-twice", true}},
                   0,
                   0,
                   Access::Modifies,
                   runWinners});
  // The options are the same for all three forms; that remove takes none is checked in
  // runWinnerGroup.
  table.push_back(
      {"winner-group",
       "winner-group FILE add [--from 7d] [--to 35k] [--places N] [--criteria C,...] | change N [options] | "
       "remove N",
       "add, change or remove a winner group",
       "A winner group lists the best players of a strength range (--from the strongest, --to the\n"
       "weakest) with its own number of places (1 to 20, 3 when not given), in the order of its own\n"
       "--criteria (as `set criteria=`; wins,mms,sos,sosos when not given). Groups are numbered as\n"
       "`winners FILE` lists them; add prints the new group's number.\n",
       {{"from", true}, {"to", true}, {"places", true}, {"criteria", true}},
       1,
       2,
       Access::Modifies,
       runWinnerGroup});
}

}  // namespace talvoren::cli
