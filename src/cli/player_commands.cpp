// Commands on players: add-player, absent, present, withdraw, register.

#include <algorithm>

#include "cli/command.h"
#include "dialogs/player_entry_form.h"
#include "dialogs/registration_form.h"
#include "model/edits.h"
#include "model/placement.h"
#include "model/text.h"

namespace talvoren::cli {

namespace {

bool runAddPlayer(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  NewPlayerForm form(t);
  if (!a.has("surname") || a.value("surname")->empty()) return ctx.fail("--surname is required");
  if (!a.has("strength")) return ctx.fail("--strength is required (e.g. 3k or 2d)");
  if (a.has("preliminary") && a.has("final")) return ctx.fail("--preliminary and --final exclude each other");
  if (!readPlayerFields(
          ctx, a, {form.surname, form.firstName, form.country, form.club, form.strength, form.info, form.rating})) {
    return false;
  }
  if (a.has("preliminary")) form.choosePreliminary(t);
  if (a.has("final")) form.chooseFinal(t);
  form.joker = a.has("joker");
  form.asianName = a.has("asian-name");

  // New countries and clubs are added (the OK of the question); a duplicate only with --allow-duplicate.
  ctx.messages->answer(Question::NoCountryMatch, Answer::Ok);
  ctx.messages->answer(Question::NoClubMatch, Answer::Ok);
  bool allowDuplicate = a.has("allow-duplicate");
  ctx.messages->answer(Question::DuplicatePlayer, allowDuplicate ? Answer::Yes : Answer::No);
  int index = form.addPlayer(t, *ctx.messages);
  if (index < 0) {
    if (ctx.messages->asked(Question::DuplicatePlayer) && !allowDuplicate) {
      return ctx.fail(
          "a player with this surname, first name and strength is already registered "
          "(use --allow-duplicate to add another)");
    }
    return ctx.fail(ctx.messages->joined("Your Error") + ctx.messages->joined("My Error"));
  }
  ctx.out += std::to_string(form.number) + "\n";
  return true;
}

bool isPreliminary(const TPlayer& p) { return p.hasFlag(PlayerFlags::Preliminary); }

/// absent / present: NotPlaying in the given rounds, as "Playing in rounds..." sets it.
bool setParticipation(Context& ctx, const ParsedArgs& a, bool plays) {
  Tournament& t = *ctx.t;
  auto i = findPlayerByNumber(ctx, a.positional[0]);
  if (!i) return false;
  TPlayer& p = t.player(*i);
  if (isPreliminary(p)) {
    return ctx.fail("player " + playerLabel(t, *i) +
                    " is registered preliminarily and plays in no round (register it as final first)");
  }
  std::vector<int> rounds;
  std::vector<int> named;
  for (std::size_t k = 1; k < a.positional.size(); ++k) {
    auto r = parseRound(ctx, a.positional[k]);
    if (!r) return false;
    named.push_back(*r);
    const GameRecord& g = p.games[static_cast<std::size_t>(*r - 1)];
    if (g.opponent != NoOpponent) {
      if (plays) continue;  // already playing in that round
      return ctx.fail("player " + playerLabel(t, *i) + " already has " +
                      (g.opponent == Bye ? std::string("the BYE") : std::string("an opponent")) + " in round " +
                      std::to_string(*r) + " (unpair it first)");
    }
    rounds.push_back(*r);
  }
  for (int r : rounds) setPlaysInRound(p, r, plays, t.currentRound);
  t.selectedPlayer = static_cast<int16_t>(*i);
  // One line with every round named (also those that were already so), in order.
  std::sort(named.begin(), named.end());
  named.erase(std::unique(named.begin(), named.end()), named.end());
  std::string list;
  for (int r : named) list += (list.empty() ? "" : ", ") + std::to_string(r);
  ctx.out += playerLabel(t, *i) + (plays ? " plays in round" : " does not play in round") +
             (named.size() > 1 ? "s " : " ") + list + "\n";
  return true;
}

bool runAbsent(Context& ctx, const ParsedArgs& a) { return setParticipation(ctx, a, false); }

/// present: the rounds named, or without rounds the end of a withdrawal.
bool runPresent(Context& ctx, const ParsedArgs& a) {
  if (a.positional.size() > 1) return setParticipation(ctx, a, true);
  Tournament& t = *ctx.t;
  auto i = findPlayerByNumber(ctx, a.positional[0]);
  if (!i) return false;
  TPlayer& p = t.player(*i);
  if (p.withdrawnFrom == 0)
    return ctx.fail("player " + playerLabel(t, *i) + " has not withdrawn; name the rounds he plays in");
  const int from = std::max<int>(p.withdrawnFrom, t.currentRound);
  returnFromWithdrawal(p, t.numberOfRounds, t.currentRound);
  t.selectedPlayer = static_cast<int16_t>(*i);
  ctx.out += playerLabel(t, *i) + " plays again from round " + std::to_string(from) + "\n";
  return true;
}

/// withdraw: the player leaves; he plays in no round from --from (the current round by default) to the last.
bool runWithdraw(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  auto i = findPlayerByNumber(ctx, a.positional[0]);
  if (!i) return false;
  int from = t.currentRound;
  if (auto r = a.value("from")) {
    auto parsed = parseRound(ctx, *r);
    if (!parsed) return false;
    from = *parsed;
  }
  TPlayer& p = t.player(*i);
  if (isPreliminary(p)) {
    return ctx.fail("player " + playerLabel(t, *i) +
                    " is registered preliminarily and plays in no round (delete-player removes him)");
  }
  const std::vector<int> paired = pairedRoundsFrom(p, from, t.numberOfRounds);
  if (!paired.empty()) {
    std::string list;
    for (int r : paired) {
      const GameRecord& g = p.games[static_cast<std::size_t>(r - 1)];
      list += (list.empty() ? "" : ", ") + std::string("round ") + std::to_string(r) +
              (g.opponent == Bye ? " (the BYE)" : " (against " + playerLabel(t, g.opponent) + ")");
    }
    return ctx.fail("player " + playerLabel(t, *i) + " is already paired in " + list +
                    "; unpair first, or withdraw from a later round with --from");
  }
  withdrawPlayer(p, from, t.numberOfRounds, t.currentRound);
  t.selectedPlayer = static_cast<int16_t>(*i);
  ctx.out += playerLabel(t, *i) + " has withdrawn: plays in no round from round " + std::to_string(from) +
             (from < t.numberOfRounds ? " to " + std::to_string(t.numberOfRounds) : std::string()) + "\n";
  return true;
}

/// The registration dialog's player dialogs are not needed by the commands that use it.
class NoPlayerDialogs : public PlayerDialogs {
 public:
  void enterNewPlayer(Tournament&) override {}
  void viewChangePlayer(Tournament&, int) override {}
  void searchPlayer(Tournament&) override {}
};

/// Row of player i in one list of the registration dialog, -1 when it is not there.
int rowOf(const std::vector<int16_t>& players, int i) {
  auto it = std::find(players.begin(), players.end(), i);
  return it == players.end() ? -1 : static_cast<int>(it - players.begin());
}

/// register: a double-click in "Registration of Players" moves the player to the other list.
bool runRegister(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  auto i = findPlayerByNumber(ctx, a.positional[0]);
  if (!i) return false;
  const std::string& to = a.positional[1];
  if (to != "final" && to != "preliminary") return ctx.fail("expects final or preliminary, not \"" + to + "\"");
  NoPlayerDialogs dialogs;
  RegistrationForm form(t, *ctx.messages, dialogs);
  if (to == "final") {
    int row = rowOf(form.preliminaryPlayers(), *i);
    if (row >= 0) form.doubleClickPreliminary(row);
    return true;
  }
  int row = rowOf(form.finalPlayers(), *i);
  if (row >= 0 && !form.doubleClickFinal(row)) return ctx.fail(ctx.messages->joined());
  return true;
}

/// delete-player: "Delete Player" of the registration dialog, which deletes without asking.
bool runDeletePlayer(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  auto i = findPlayerByNumber(ctx, a.positional[0]);
  if (!i) return false;
  NoPlayerDialogs dialogs;
  RegistrationForm form(t, *ctx.messages, dialogs);
  int pre = rowOf(form.preliminaryPlayers(), *i);
  if (pre >= 0) {
    form.selectPreliminary(pre);
  } else {
    form.selectFinal(rowOf(form.finalPlayers(), *i));
  }
  if (!form.pressDeletePlayer()) return ctx.fail(ctx.messages->joined());
  ctx.out += "Remaining players: " + std::to_string(t.playerCount()) + "\n";
  return true;
}

}  // namespace

void addPlayerCommands(std::vector<CliCommand>& table) {
  table.push_back(
      {"add-player",
       "add-player FILE --surname S [--first-name F] --strength 3k [--country C] [--club C] [--rating R] [--info I] "
       "[--preliminary|--final] [--joker] [--asian-name] [--allow-duplicate]",
       "register a new player; prints its number",
       "Adds a player with the checks of player entry: an invalid strength is refused; a country or club\n"
       "that is not in the lists yet is added to them; a player with the same surname, first name and\n"
       "strength is refused unless --allow-duplicate is given. Without --preliminary/--final the default\n"
       "registration of the tournament applies. A final player plays from the current round on.\n",
       {{"surname", true},
        {"first-name", true},
        {"strength", true},
        {"country", true},
        {"club", true},
        {"rating", true},
        {"info", true},
        {"preliminary", false},
        {"final", false},
        {"joker", false},
        {"asian-name", false},
        {"allow-duplicate", false}},
       0,
       0,
       Access::Modifies,
       runAddPlayer});
  table.push_back({"absent",
                   "absent FILE PLAYER ROUND...",
                   "the player does not play in these rounds",
                   "A round in which the player already has an opponent or the BYE is refused. Prints the rounds\n"
                   "the player now sits out.\n",
                   {},
                   2,
                   -1,
                   Access::Modifies,
                   runAbsent});
  table.push_back({"present",
                   "present FILE PLAYER [ROUND...]",
                   "the player plays in these rounds, or again after a withdrawal",
                   "Prints the rounds the player now plays in. Without ROUND, a withdrawn player plays again from\n"
                   "the round he withdrew from (or the current round, when that is later: rounds gone by stay not\n"
                   "played); playing again in any of those rounds also ends the withdrawal.\n",
                   {},
                   1,
                   -1,
                   Access::Modifies,
                   runPresent});
  table.push_back({"withdraw",
                   "withdraw FILE PLAYER [--from ROUND]",
                   "the player leaves the tournament: plays in no round from ROUND on",
                   "The player does not play from ROUND (the current round by default) to the last round and is\n"
                   "marked as withdrawn in the walllist, the web pages and the player list. A round in which he\n"
                   "already has an opponent or the BYE is refused, named, and nothing changes. present FILE\n"
                   "PLAYER undoes it. His rounds not played score as the tournament says (half a point, or 0\n"
                   "with set not-played-scores-zero=yes).\n",
                   {{"from", true}},
                   1,
                   1,
                   Access::Modifies,
                   runWithdraw});
  table.push_back({"register",
                   "register FILE PLAYER final|preliminary",
                   "change a player's registration",
                   "final: the player plays from the current round on. preliminary: the player plays in no round;\n"
                   "refused when the player already has an opponent.\n",
                   {},
                   2,
                   2,
                   Access::Modifies,
                   runRegister});
  table.push_back({"delete-player",
                   "delete-player FILE PLAYER",
                   "delete a player who has no game yet",
                   "",
                   {},
                   1,
                   1,
                   Access::Modifies,
                   runDeletePlayer});
}

}  // namespace talvoren::cli
