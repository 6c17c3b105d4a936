// Commands on the current round's pairings: pair, force, unpair, result, drop, fix-boards, unfix-boards, check.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "cli/command.h"
#include "cli/views.h"
#include "dialogs/forced_pairing_form.h"
#include "dialogs/make_pairing_form.h"
#include "model/edits.h"
#include "model/scores.h"
#include "pairing/checks.h"
#include "pairing/forced_pairing.h"
#include "pairing/pairing_run.h"
#include "reports/pairing_explanation.h"
#include "reports/pairing_report.h"

namespace talvoren::cli {

namespace {

std::string roundText(const Tournament& t) { return "round " + std::to_string(t.currentRound); }

bool runPair(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  std::optional<uint32_t> seed;
  if (auto s = a.value("seed")) {
    auto n = parseInteger(*s);
    if (!n || *n < 0) return ctx.fail("--seed expects a number from 0 to 2000000000, not \"" + *s + "\"");
    seed = static_cast<uint32_t>(*n);
  }
  std::optional<int> topGroup;  // quarter points; -1: no top group
  if (auto g = a.value("top-group")) {
    if (*g == "none") {
      topGroup = -1;
    } else {
      auto q = parseHalfPoints(*g);
      if (!q || *q < 0) return ctx.fail("--top-group expects an MMS in half points (e.g. 32.5) or none");
      topGroup = *q;
    }
  }
  if (t.freePlayers.empty()) return ctx.fail("there are no free players to pair in " + roundText(t));

  ctx.messages->answer(Question::OddUseBye, Answer::Yes);
  MakePairingForm form(t, *ctx.messages);
  if (topGroup) {
    form.setThresholdPosition(*topGroup < 0 ? form.maxPosition() : *topGroup / 2);
  }
  SeededRandom random = seed ? SeededRandom(*seed) : SeededRandom::fromClock();
  RunOutcome outcome = form.makePairing(random);
  form.close();
  if (outcome.status == RunStatus::NotProven) return ctx.fail(toTerminalText(notProvenText(outcome)));
  if (outcome.status != RunStatus::Paired) return ctx.fail("nothing was paired");
  recompute(t);
  ctx.out += pairingViewText(t);
  // The BYE the solver left without a mate is no player: only the players are counted.
  if (!outcome.leftFree.empty()) {
    const std::size_t n = outcome.leftFree.size();
    ctx.out += std::to_string(n) + (n == 1 ? " player could not be paired and stays free\n"
                                           : " players could not be paired and stay free\n");
    ctx.out += toTerminalText(leftFreeText(t, outcome.leftFree)) + "\n";
  }
  // What the run gave up: the summary always (the run's matching passed its certificate, or nothing would have
  // been stored), the whole report with --report.
  if (a.has("report")) {
    const RoundBeforeRun round(t);
    for (const std::string& l : pairingReportLines(t, makePairingReport(t, &round)))
      ctx.out += toTerminalText(l) + "\n";
  } else {
    PairingReport report = makePairingReport(t);
    report.proof = "proven optimal";
    ctx.out += toTerminalText(pairingSummaryLine(t, report)) + "\n";
  }
  return true;
}

/// A PLAYER argument that may also be BYE: the player index, or -1 for the BYE.
std::optional<int> playerOrBye(Context& ctx, const std::string& text) {
  if (text == "BYE" || text == "bye") return Bye;
  return findPlayerByNumber(ctx, text);
}

bool isFree(const Tournament& t, int p) {
  return p == Bye || std::find(t.freePlayers.begin(), t.freePlayers.end(), p) != t.freePlayers.end();
}

bool runForce(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  std::string handicap = a.value("handicap").value_or("");
  std::optional<int> userHandicap;  // half stones
  if (!handicap.empty() && handicap != "auto" && handicap != "even") {
    // Stones as a director says them ("3", "2.5"); the document counts half stones.
    auto quarters = parseHalfPoints(handicap);
    if (quarters) userHandicap = *quarters / 2;
    if (!userHandicap || *userHandicap > ForcedPairingForm::MaxHandicap) {
      return ctx.fail("--handicap expects auto, even or 0 to 14 stones (halves as 2.5), not \"" + handicap + "\"");
    }
  }
  auto black = playerOrBye(ctx, a.positional[0]);
  if (!black) return false;
  auto white = playerOrBye(ctx, a.positional[1]);
  if (!white) return false;
  if (*black == *white) return ctx.fail(*black == Bye ? "a BYE cannot play a BYE" : "a player cannot play himself");
  for (int p : {*black, *white}) {
    if (!isFree(t, p)) {
      return ctx.fail("player " + playerLabel(t, p) + " is not free in " + roundText(t) +
                      " (already paired, or not playing)");
    }
  }
  bool noAutoColour = a.has("no-auto-colour");
  if (userHandicap && *userHandicap > 0) {
    if (*black == Bye || *white == Bye) return ctx.fail("a game against the BYE takes no handicap");
    if (noAutoColour && handicapBlack(t, *black, *white) != *black) {
      return ctx.fail("player " + playerLabel(t, *black) + " is the stronger player; in a handicap game the weaker (" +
                      playerLabel(t, *white) + ") takes Black (name him first, or leave out --no-auto-colour)");
    }
  }
  bool allowRepeat = a.has("allow-repeat");
  ctx.messages->answer(Question::RepeatPairing, allowRepeat ? Answer::Yes : Answer::No);

  int16_t keepAutoColour = t.autoColor;
  ForcedPairingForm form(t, *ctx.messages);
  if (noAutoColour && form.autoColour()) form.toggleAutoColour();
  // The handicap controls are set before the players are chosen, as a director does in the dialog: the
  // completed pair then gets its colours from them (with auto-colour, the weaker player of a handicap game
  // takes Black).
  if (handicap == "even") form.evenGame();
  if (handicap == "auto") form.handicapAuto();
  if (userHandicap) form.setScrollPosition(*userHandicap);
  auto rowOf = [&](int p) {
    if (p == Bye) return static_cast<int>(form.freeRows().size()) - 1;
    return form.freeRowOf(p);
  };
  bool ok = form.chooseFree(rowOf(*black)) && form.chooseFree(rowOf(*white));
  if (!ok) {
    form.clearFields();
    t.autoColor = keepAutoColour;
    if (!allowRepeat) {
      return ctx.fail(*black == Bye || *white == Bye
                          ? "the player already had the BYE (use --allow-repeat to give it again)"
                          : "These players already played each other (use --allow-repeat to pair them again)");
    }
    return ctx.fail("the pairing could not be made");
  }
  // The recompute can re-sort the table (the new game counts when the current round does): the pairing is
  // found again by its player, not by his old index.
  const TPlayer* leading = &t.player(*black == Bye ? *white : *black);
  form.ok();
  t.autoColor = keepAutoColour;
  recompute(t);
  int k = t.pairingOf(t.indexOf(leading));
  if (k >= 0) ctx.out += pairingRowText(t, k) + "\n";
  return true;
}

/// The pairing of a PLAYER argument in the current round.
std::optional<int> pairingOfPlayer(Context& ctx, const std::string& text) {
  auto i = findPlayerByNumber(ctx, text);
  if (!i) return std::nullopt;
  int k = ctx.t->pairingOf(*i);
  if (k < 0) {
    ctx.fail("player " + playerLabel(*ctx.t, *i) + " has no pairing in " + roundText(*ctx.t));
    return std::nullopt;
  }
  return k;
}

bool runUnpair(Context& ctx, const ParsedArgs& a) {
  auto k = pairingOfPlayer(ctx, a.positional[0]);
  if (!k) return false;
  const std::string row = pairingRowText(*ctx.t, *k);
  if (!deletePairing(*ctx.t, *k)) return ctx.fail("the pairing could not be deleted");
  ctx.out += "deleted " + row + "\n";
  return true;
}

/// Records `result` on pairing k and prints the pairing as it now stands. A BYE takes no result.
bool recordResult(Context& ctx, int k, uint16_t result) {
  Tournament& t = *ctx.t;
  const Pairing& p = t.pairings[static_cast<std::size_t>(k)];
  if (p.black < 0 || p.white < 0) {
    // A BYE counts as a win whatever its flags say; a result there would only mislead the lists.
    return ctx.fail("player " + playerLabel(t, p.black < 0 ? p.white : p.black) + " has the BYE in " + roundText(t) +
                    "; a BYE takes no result");
  }
  setPairingResult(t, k, result);
  ctx.out += pairingRowText(t, k) + "\n";
  return true;
}

const char* const ResultUsage = "result FILE PLAYER|--board N RESULT";

bool runResult(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  const bool byBoard = a.has("board");
  const std::size_t expected = byBoard ? 1 : 2;
  if (a.positional.size() != expected) {
    ctx.usageError = true;
    return ctx.fail(std::string(a.positional.size() < expected ? "missing arguments" : "too many arguments") +
                    " (usage: " + ResultUsage + ")");
  }
  const std::string& resultArg = a.positional.back();
  auto result = parseResultText(resultArg);
  if (!result) {
    return ctx.fail("\"" + resultArg + "\" is not a result (?-?, 1-0, 0-1, jigo, 1-0!, 0-1!, 0-0!, 1-1!)");
  }
  std::optional<int> k;
  if (byBoard) {
    const std::string board = *a.value("board");
    auto n = parseInteger(board);
    if (!n || *n < 1 || *n > 32767) return ctx.fail("--board expects a board number, not \"" + board + "\"");
    const int found = pairingOfBoardLabel(t, static_cast<int>(*n));
    if (found == -1)
      return ctx.fail("there is no board " + board + " in " + roundText(t) + " (see show FILE pairings)");
    if (found == -2) return ctx.fail("board " + board + " is shown for more than one pairing; name a player instead");
    k = found;
  } else {
    k = pairingOfPlayer(ctx, a.positional[0]);
    if (!k) return false;
  }
  return recordResult(ctx, *k, *result);
}

/// win / jigo: the result of PLAYER's game, whatever colour he has.
bool runWinOrJigo(Context& ctx, const ParsedArgs& a, bool win) {
  auto i = findPlayerByNumber(ctx, a.positional[0]);
  if (!i) return false;
  auto k = pairingOfPlayer(ctx, a.positional[0]);
  if (!k) return false;
  const bool black = ctx.t->pairings[static_cast<std::size_t>(*k)].black == *i;
  const bool noGame = a.has("no-game");
  uint16_t result = GameFlags::Jigo;
  if (win && noGame) result = black ? GameFlags::BlackWinsByDefault : GameFlags::WhiteWinsByDefault;
  if (win && !noGame) result = black ? GameFlags::BlackWins : GameFlags::WhiteWins;
  return recordResult(ctx, *k, result);
}

/// swap-colours: "Change Colors" of the pairing dialog (results mirrored with the colours).
bool runSwapColours(Context& ctx, const ParsedArgs& a) {
  auto k = pairingOfPlayer(ctx, a.positional[0]);
  if (!k) return false;
  ctx.t->swapColours(*k);
  ctx.out += pairingRowText(*ctx.t, *k) + "\n";
  return true;
}

/// board: "Change Board" of the pairing dialog; none (or 0) removes the board number.
bool runBoard(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  auto k = pairingOfPlayer(ctx, a.positional[0]);
  if (!k) return false;
  const std::string& text = a.positional[1];
  int board = 0;
  if (text != "none") {
    auto n = parseInteger(text);
    if (!n || *n < 0 || *n > 32767)
      return ctx.fail("expects a board number from 1 to 32767 or none, not \"" + text + "\"");
    board = static_cast<int>(*n);
  }
  setPairingBoard(t, *k, static_cast<int16_t>(board));
  return true;
}

/// fill-results: a plausible result for every game of the round that has none, the stronger player (after the
/// handicap) winning more often; for demonstrations and practice tournaments.
bool runFillResults(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  uint32_t seed = 1;
  if (auto s = a.value("seed")) {
    auto n = parseInteger(*s);
    if (!n || *n < 0) return ctx.fail("--seed expects a number from 0 to 2000000000, not \"" + *s + "\"");
    seed = static_cast<uint32_t>(*n);
  }
  SeededRandom random(seed);
  int filled = 0;
  for (std::size_t k = 0; k < t.pairings.size(); ++k) {
    const Pairing& p = t.pairings[k];
    if (p.black < 0 || p.white < 0 || (p.flags & GameFlags::NoResult) == 0) continue;
    // Grades Black is stronger by, plus the handicap stones Black received.
    double advantage = (t.player(p.white).strength - t.player(p.black).strength) +
                       ((p.flags & GameFlags::HandicapGame) != 0 ? p.handicap / 2.0 : 0.0);
    double blackWins = 1.0 / (1.0 + std::exp(-0.5 * advantage));
    double r = random.next() / 32768.0;
    uint16_t result =
        r < 0.02 ? GameFlags::Jigo : (r < 0.02 + 0.98 * blackWins ? GameFlags::BlackWins : GameFlags::WhiteWins);
    setPairingResult(t, static_cast<int>(k), result);
    ++filled;
  }
  ctx.out += std::to_string(filled) + " results entered in " + roundText(t) + "\n";
  return true;
}

bool runDrop(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  // The window asks before it drops; here a round whose games already have results (a past round the director
  // went back to) is only dropped when he says so.
  const auto withResult = std::count_if(t.pairings.begin(), t.pairings.end(), [](const Pairing& p) {
    return (p.flags & GameFlags::Forced) == 0 && p.black >= 0 && p.white >= 0 && (p.flags & GameFlags::NoResult) == 0;
  });
  if (withResult > 0 && !a.has("yes")) {
    const bool one = withResult == 1;
    return ctx.fail(
        std::to_string(withResult) + (one ? " game" : " games") + " of " + roundText(t) + " to drop already " +
        (one ? "has a result; dropping loses it" : "have results; dropping loses them") + " (add --yes to proceed)");
  }
  dropPairing(t);
  return true;
}

bool runFixBoards(Context& ctx, const ParsedArgs&) {
  fixBoardNumbers(*ctx.t);
  return true;
}

bool runUnfixBoards(Context& ctx, const ParsedArgs&) {
  unfixBoardNumbers(*ctx.t);
  return true;
}

bool runCheck(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  const std::string& what = a.positional[0];
  std::vector<std::string> lines;
  if (what == "pairing") {
    lines = checkPairingLines(t, t.checkPairingLimit > 0, std::abs(t.checkPairingLimit));
  } else if (what == "results") {
    lines = checkResultsLines(t);
  } else {
    return ctx.fail("expects pairing or results, not \"" + what + "\"");
  }
  for (const std::string& l : lines) ctx.out += toTerminalText(l) + "\n";
  // An empty report says so, or a director cannot tell a clean round from a command that did nothing.
  if (lines.empty() && what == "pairing") {
    ctx.out += t.pairings.empty() ? "there are no pairings in " + roundText(t) + "\n"
                                  : "no problem found in the pairing of " + roundText(t) + "\n";
  } else if (lines.empty()) {
    // A current round without pairings has no games yet: the report names the rounds that have some.
    const int last = t.pairings.empty() ? t.currentRound - 1 : t.currentRound;
    if (last >= 1)
      ctx.out += last == 1 ? "every game of round 1 has a result"
                           : "every game of rounds 1 to " + std::to_string(last) + " has a result";
    if (last < t.currentRound) ctx.out += std::string(last >= 1 ? "; " : "") + roundText(t) + " has no pairing yet";
    ctx.out += "\n";
  }
  // The pairing's report: its summary line, or all of it with --report (the certificate's verdict included).
  if (what == "pairing" && !t.pairings.empty()) {
    if (a.has("report")) {
      const RoundBeforeRun round(t);
      for (const std::string& l : pairingReportLines(t, makePairingReport(t, &round)))
        ctx.out += toTerminalText(l) + "\n";
    } else {
      ctx.out += toTerminalText(pairingSummaryLine(t, makePairingReport(t))) + "\n";
    }
  }
  return true;
}

bool runExplain(Context& ctx, const ParsedArgs& a) {
  Tournament& t = *ctx.t;
  int k = DefaultAlternatives;
  if (auto s = a.value("alternatives")) {
    auto n = parseInteger(*s);
    if (!n || *n < 0 || *n > 50) return ctx.fail("--alternatives expects a number from 0 to 50, not \"" + *s + "\"");
    k = static_cast<int>(*n);
  }
  auto p = findPlayerByNumber(ctx, a.positional[0]);
  if (!p) return false;
  std::optional<int> other;
  if (a.positional.size() > 1) {
    other = playerOrBye(ctx, a.positional[1]);
    if (!other) return false;
    if (*other == *p) return ctx.fail("a player cannot play himself");
  }
  const RoundBeforeRun round(t);
  if (!round.valid()) return ctx.fail("there is nothing paired or to pair in " + roundText(t));
  ctx.out += toTerminalText(other ? explainPairText(round, *p, *other) : explainPlayerText(round, *p, k));
  return true;
}

}  // namespace

void addPairingCommands(std::vector<CliCommand>& table) {
  table.push_back({"pair",
                   "pair FILE [--seed S] [--top-group MMS|none] [--report]",
                   "pair the free players of the current round",
                   "Make Pairing for the current round, with the top-group threshold the pairing dialog proposes\n"
                   "unless --top-group gives one (an MMS in half points, or none). An odd number of players gets\n"
                   "the BYE. --seed fixes the random vertex order, so the same seed pairs the same way. Forced\n"
                   "pairings made before stay. Prints the pairings of the round and a summary of what the run gave\n"
                   "up; --report prints the whole report: players paired across MMS groups, same-country and\n"
                   "same-club games, colours two off, repeats, the BYE and why, players left unpaired.\n",
                   {{"seed", true}, {"top-group", true}, {"report", false}},
                   0,
                   0,
                   Access::Modifies,
                   runPair});
  table.push_back({"explain",
                   "explain FILE PLAYER [OTHER|BYE] [--alternatives K]",
                   "why PLAYER plays his opponent in the current round, and what other opponents would cost",
                   "The cost of PLAYER's game term by term, under the names of the Algorithm Options dialogs, with\n"
                   "the players' values behind each term (MMS, SOS, country, club, colours, earlier games), priced\n"
                   "by the same cost model as the pairing run (the round as the run saw it: its computer pairings\n"
                   "undone, the current round out of the scores, the run's top group). Then the cost of the round's\n"
                   "pairing and whether the matching's optimality certificate proves it the best, and the best K\n"
                   "(default 5) other opponents, each with the cost of the best whole pairing of the round that\n"
                   "pairs the two (solved again with the pair forced), the difference, and the terms that make it.\n"
                   "With OTHER (a player number, or BYE) that one comparison in full, with the games that change.\n",
                   {{"alternatives", true}},
                   1,
                   2,
                   Access::Reads,
                   runExplain});
  table.push_back(
      {"force",
       "force FILE BLACK WHITE [--handicap H|auto|even] [--no-auto-colour] [--allow-repeat]",
       "pair two free players (or a player and BYE) by hand",
       "A forced pairing of the current round. With auto-colour (the tournament's option, on by default) the\n"
       "colours and the automatic handicap follow the rules; with --no-auto-colour BLACK keeps Black.\n"
       "--handicap gives the handicap in stones (2.5 for two and a half; the user handicap), auto (the\n"
       "handicap rule) or even. In a game with handicap the weaker player takes Black (the weaker grade; at\n"
       "equal grades the lower MMS before the round); with --no-auto-colour and the stronger player given\n"
       "as BLACK the command is refused.\n"
       "Players who already met, or a player who already had the BYE, are refused unless --allow-repeat.\n",
       {{"handicap", true}, {"no-auto-colour", false}, {"allow-repeat", false}},
       2,
       2,
       Access::Modifies,
       runForce});
  table.push_back({"unpair",
                   "unpair FILE PLAYER",
                   "delete the pairing of a player in the current round",
                   "Prints the pairing that was deleted; its result goes with it.\n",
                   {},
                   1,
                   1,
                   Access::Modifies,
                   runUnpair});
  table.push_back({"result",
                   ResultUsage,
                   "enter the result of a game in the current round, by player or by board",
                   "The game is the one of PLAYER (his number, as `show FILE pairings` lists it), or the one on\n"
                   "board N as `show FILE pairings` prints it. RESULT is the result of the pairing, Black first:\n"
                   "?-?, 1-0, 0-1, jigo, 1-0!, 0-1!, 0-0!, 1-1! (! marks a result without a game). To enter who\n"
                   "won without minding the colours, use `win FILE PLAYER` or `jigo FILE PLAYER`. Prints the\n"
                   "pairing with its new result.\n",
                   {{"board", true}},
                   1,
                   2,
                   Access::Modifies,
                   runResult});
  table.push_back({"win",
                   "win FILE PLAYER [--no-game]",
                   "PLAYER won his game of the current round (whatever his colour)",
                   "Enters 1-0 when PLAYER has Black and 0-1 when he has White; with --no-game the win without a\n"
                   "game (1-0! or 0-1!). Prints the pairing with its new result.\n",
                   {{"no-game", false}},
                   1,
                   1,
                   Access::Modifies,
                   [](Context& ctx, const ParsedArgs& a) { return runWinOrJigo(ctx, a, true); }});
  table.push_back({"jigo",
                   "jigo FILE PLAYER",
                   "PLAYER's game of the current round ended in a jigo",
                   "Prints the pairing with its new result.\n",
                   {},
                   1,
                   1,
                   Access::Modifies,
                   [](Context& ctx, const ParsedArgs& a) { return runWinOrJigo(ctx, a, false); }});
  table.push_back({"swap-colours",
                   "swap-colours FILE PLAYER",
                   "exchange the colours of a player's pairing",
                   "The result goes with the colours (1-0 becomes 0-1).\n",
                   {},
                   1,
                   1,
                   Access::Modifies,
                   runSwapColours});
  table.push_back({"board",
                   "board FILE PLAYER N|none",
                   "give a player's pairing board N (none: no board number)",
                   "",
                   {},
                   2,
                   2,
                   Access::Modifies,
                   runBoard});
  table.push_back({"fill-results",
                   "fill-results FILE [--seed S]",
                   "enter made-up results for the games of the current round that have none",
                   "For demonstrations and practice: every game without a result gets one, the stronger player\n"
                   "(counting the handicap) winning more often, now and then a jigo. The same seed gives the\n"
                   "same results.\n",
                   {{"seed", true}},
                   0,
                   0,
                   Access::Modifies,
                   runFillResults});
  table.push_back({"drop",
                   "drop FILE [--yes]",
                   "drop the computer pairings of the current round (forced ones stay)",
                   "The players become free again. When games to drop already have results, --yes is needed.\n",
                   {{"yes", false}},
                   0,
                   0,
                   Access::Modifies,
                   runDrop});
  table.push_back({"fix-boards",
                   "fix-boards FILE",
                   "fix the board numbers of the current round",
                   "",
                   {},
                   0,
                   0,
                   Access::Modifies,
                   runFixBoards});
  table.push_back({"unfix-boards",
                   "unfix-boards FILE",
                   "unfix the board numbers of the current round",
                   "",
                   {},
                   0,
                   0,
                   Access::Modifies,
                   runUnfixBoards});
  table.push_back({"check",
                   "check FILE pairing|results [--report]",
                   "check the pairing or the missing results",
                   "pairing: repeated games and MMS differences of the current round's pairings (see set\n"
                   "check-pairing-limit), then the summary of the pairing's report; --report prints the whole\n"
                   "report (as `pair --report`), with the optimality certificate's verdict on the pairing.\n"
                   "results: every game of rounds 1 to the current one without result.\n"
                   "When nothing is found, one line says so.\n",
                   {{"report", false}},
                   1,
                   1,
                   Access::Reads,
                   runCheck});
}

}  // namespace talvoren::cli
