// Random tournaments played change by change: after every single change the incrementally recomputed
// scores, the order and the round lists must be what a computation from scratch gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "model/edits.h"
#include "model/scores.h"
#include "score_fixture.h"
#include "support/consistency.h"

namespace talvoren {
namespace {

// Entry 0 is the open game and 1 to 8 are entered results, so the bounds of a draw decide whether
// a result can be taken back. The last entry sets two result bits at once, to make sure that
// incremental and full computation read such flags alike.
const uint16_t results[] = {GameFlags::NoResult,
                            GameFlags::BlackWins,
                            GameFlags::WhiteWins,
                            GameFlags::Jigo,
                            GameFlags::BlackWinsByDefault,
                            GameFlags::WhiteWinsByDefault,
                            GameFlags::BothLoseByDefault,
                            GameFlags::BothWinByDefault,
                            GameFlags::BlackWins | GameFlags::Jigo};

/// One random tournament, driven by the same marks that the program's commands raise.
class Simulation {
 public:
  // The seed determines the whole run, so a reported failure can be replayed with the same
  // standard library; the distributions and the shuffle may draw differently in another one.
  explicit Simulation(unsigned seed) : m_rng(seed), m_seed(seed) {}

  void run(int players, int rounds) {
    m_t.startNew(static_cast<int16_t>(chance(25) ? 1 : 0), "Random", "", static_cast<int16_t>(rounds));
    for (int i = 0; i < players && !failed(); ++i) addRandomPlayer();
    // Marks everything once, so that the first step starts from a full computation and the later
    // ones have a sound state to build on.
    everythingChanged(m_t);
    step("start");
    for (int r = 1; r <= rounds && !failed(); ++r) {
      if (r > 1) {
        m_t.setCurrentRound(r);
        step("next round");
      }
      pairRound();
      const int changes = number(5, 30);
      for (int k = 0; k < changes && !failed(); ++k) randomChange();
      // Enters a result for the games still open, passing over byes. The list is read afresh on
      // every pass because each result runs a recompute.
      for (std::size_t k = 0; k < m_t.pairings.size() && !failed(); ++k) {
        if (m_t.pairings[k].white == Bye || !(m_t.pairings[k].flags & GameFlags::NoResult)) continue;
        enterResult(static_cast<int>(k), results[number(1, 8)]);
      }
    }
  }

  bool failed() const { return m_failed; }

 private:
  Tournament m_t;
  std::mt19937 m_rng;
  unsigned m_seed;
  // Set by the first failing step. The loops then stop, since later differences would mostly be
  // consequences of the first.
  bool m_failed = false;
  // Counts recomputes and is reported with the seed to locate the failing change.
  int m_steps = 0;

  // Both bounds are inclusive and lo must not exceed hi. Every call uses up random numbers, so an
  // added or removed draw changes the rest of the run for every seed.
  int number(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
  bool chance(int percent) { return number(1, 100) <= percent; }
  // Needs at least one player; the deletion case keeps two or more.
  int anyPlayer() { return number(0, m_t.playerCount() - 1); }

  // Only raises bits; the recompute happens in the step that follows.
  void mark(int i, uint16_t bits) { m_t.player(i).recalc |= bits; }

  // Every change ends here: recompute, compare with a computation from scratch, and record the
  // first difference. Changes must raise their marks before the call, because a missing mark is
  // exactly what the comparison is meant to expose.
  void step(const std::string& what) {
    if (m_failed) return;
    // Collected before the recompute, which may reorder the players, so that the check also knows
    // the order they came from.
    std::vector<const TPlayer*> before;
    for (int i = 0; i < m_t.playerCount(); ++i) before.push_back(&m_t.player(i));
    // Must be read before the recompute, which leaves no pending bits behind.
    const bool rebuilds = (m_t.pendingRecompute & (PendingRecompute::AllScores | PendingRecompute::RebuildLists)) != 0;
    recompute(m_t);
    ++m_steps;
    const std::string problems = test::inconsistency(m_t, &before);
    auto ok = problems.empty() ? testing::AssertionSuccess() : testing::AssertionFailure() << problems;
    if (ok && rebuilds) {
      // The recompute rebuilds the lists with the MMS values of the round start taken once; a rebuild that
      // computes them afresh must give the very same lists.
      const auto pairings = m_t.pairings;
      const auto free = m_t.freePlayers;
      const auto notPlaying = m_t.notPlayingPlayers;
      m_t.rebuildRoundLists();
      if (m_t.pairings != pairings || m_t.freePlayers != free || m_t.notPlayingPlayers != notPlaying)
        ok = testing::AssertionFailure() << "round lists differ from a rebuild without the cached MMS";
    }
    if (!ok) {
      m_failed = true;
      // Does not abort the function, so the failed flag is what ends the simulation.
      ADD_FAILURE() << "seed " << m_seed << ", step " << m_steps << " (" << what << ", round " << m_t.currentRound
                    << "): " << ok.message();
    }
  }

  void addRandomPlayer() {
    static const char* surnames[] = {"Kim", "Lee", "kim", "Park", "Sato", "Ito"};
    static const char* firstNames[] = {"Ann", "Bo"};
    // Six surnames, two first names and a cluster of strengths from 8 to 10 make ties and complete
    // twins frequent. "Kim" and "kim" differ only in case and so exercise the byte-by-byte name
    // order.
    const int i = fixture::addPlayer(m_t, surnames[number(0, 5)], firstNames[number(0, 1)],
                                     static_cast<Strength>(chance(30) ? number(8, 10) : number(-6, 35)));
    // A negative index means that no player was added, so there is nothing to mark.
    if (i < 0) return;
    // A late entry did not play the rounds before; some are marked so, others are simply unpaired.
    for (int r = 1; r < m_t.currentRound; ++r)
      if (chance(50)) fixture::setNotPlaying(m_t, r, i);
  }

  void pairRound() {
    // Loops over a copy, since taking a player out of the round may change the free list. The
    // indices hold because no recompute runs before the step below.
    for (int16_t i : std::vector<int16_t>(m_t.freePlayers)) {
      if (!chance(8)) continue;
      setPlayingInCurrentRound(m_t, i, false);
    }
    step("players sit the round out");
    pairFreePlayers();
  }

  void pairFreePlayers() {
    // Shuffling a copy leaves the tournament's own list in its order. The indices stay valid until
    // the step at the end, so all pairings are stored before any recompute.
    std::vector<int16_t> free = m_t.freePlayers;
    std::shuffle(free.begin(), free.end(), m_rng);
    if (chance(20) && !free.empty()) free.pop_back();  // somebody stays unpaired
    // Takes two players at a time: seven free players give three games and leave one over, who
    // usually gets the bye below.
    while (free.size() >= 2 && m_t.pairings.size() < MaxPairings) {
      const int16_t a = free.back();
      free.pop_back();
      const int16_t b = free.back();
      free.pop_back();
      int16_t handicap = 0;
      uint16_t flags = GameFlags::NoResult;
      if (chance(30)) {
        handicap = static_cast<int16_t>(number(1, 9));
        flags |= GameFlags::HandicapGame | GameFlags::HandicapAuto;
      }
      storePairing(m_t, a, b, flags, handicap, 0);
    }
    if (free.size() == 1 && chance(70)) {
      storePairing(m_t, free.back(), Bye, 0, 0, 0);
    }
    step("pairing");
  }

  void enterResult(int k, uint16_t result) {
    setPairingResult(m_t, k, result);
    step("result");
  }

  // Makes one of sixteen equally likely draws, with results of the current round taking three of
  // them. A case that does not fit the present state returns without a step, so a call may change
  // nothing.
  void randomChange() {
    switch (number(0, 15)) {
      case 0:
      case 1:
      case 2: {  // a result of the current round
        if (m_t.pairings.empty()) return;
        const int k = number(0, static_cast<int>(m_t.pairings.size()) - 1);
        // A bye has no second player whose result could be entered.
        if (m_t.pairings[static_cast<std::size_t>(k)].white == Bye) return;
        enterResult(k, results[number(0, 8)]);
        return;
      }
      case 3: {  // colours exchanged
        if (m_t.pairings.empty()) return;
        const int k = number(0, static_cast<int>(m_t.pairings.size()) - 1);
        if (m_t.pairings[static_cast<std::size_t>(k)].white == Bye) return;
        // No mark is raised here, so the exchange itself has to leave whatever the recompute
        // needs.
        m_t.swapColours(k);
        step("colours swapped");
        return;
      }
      case 4: {  // a result of an earlier round, edited in the player's games
        if (m_t.currentRound < 2) return;
        const int i = anyPlayer();
        // A zero-based index that stops short of the current round: in round 4 it is 0 to 2,
        // meaning rounds 1 to 3.
        const auto r = static_cast<std::size_t>(number(0, m_t.currentRound - 2));
        GameRecord& g = m_t.player(i).games[r];
        // A negative opponent is not a player index, and the other side's record could not be
        // looked up.
        if (g.opponent < 0) return;
        const uint16_t result = results[number(0, 8)];
        // The game is stored with both players, so both records must receive the same result or
        // they would contradict each other.
        for (GameRecord* side : {&g, &m_t.player(g.opponent).games[r]})
          side->flags = static_cast<uint16_t>((side->flags & ~GameFlags::ResultMask) | result);
        // The flags were written directly, so each side needs its own mark.
        recordsChanged(m_t.player(i), false);
        recordsChanged(m_t.player(g.opponent), false);
        step("earlier result");
        return;
      }
      case 5: {  // strength
        const int i = anyPlayer();
        m_t.player(i).strength = static_cast<Strength>(number(-6, 35));
        // Strength feeds the start score, so the mark is set there and not on a later score.
        mark(i, RecalcFlags::Smms);
        step("strength");
        return;
      }
      case 6: {  // the criteria list
        std::vector<int16_t> codes{1, 2, 3, 4, 5, 6, 7};
        std::shuffle(codes.begin(), codes.end(), m_rng);
        // Zero ends the list, so the old codes must go before a shorter list is written. With n
        // equal to 0 everybody ties; shuffling keeps the chosen codes distinct.
        m_t.placementCriteria.fill(0);
        const int n = number(0, 5);
        for (int k = 0; k < n; ++k)
          m_t.placementCriteria[static_cast<std::size_t>(k)] = codes[static_cast<std::size_t>(k)];
        orderChanged(m_t);
        step("criteria");
        return;
      }
      case 7:
        setTakeCurrentRound(m_t, m_t.takeCurrentRound == 0);
        step("take current round");
        return;
      case 8:
        if (chance(50))
          m_t.roundDownNotPlaying = static_cast<int16_t>(1 - m_t.roundDownNotPlaying);
        else
          m_t.handicapInTieBreaks = static_cast<int16_t>(1 - m_t.handicapInTieBreaks);
        // The options are plain fields that raise nothing when assigned, hence the explicit mark
        // for all scores.
        scoresChanged(m_t);
        step("round down / handicap option");
        return;
      case 9: {  // the bars
        const auto upper = static_cast<Strength>(number(-6, 10));
        // Under system 1 both bars coincide. Otherwise the lower bar is drawn from the upper one
        // towards 35, because larger numbers are weaker grades.
        setBars(m_t, upper, m_t.system == 1 ? upper : static_cast<Strength>(number(upper, 35)));
        step("bars");
        return;
      }
      case 10: {  // super-bar membership or a start score fixed by hand
        const int i = anyPlayer();
        TPlayer& p = m_t.player(i);
        if (chance(50)) {
          // As the dialogs allow: a member leaves at any time; only a player of the top group joins.
          if (p.hasFlag(PlayerFlags::SuperBar) || p.hasFlag(PlayerFlags::TopBarGroup)) p.flags ^= PlayerFlags::SuperBar;
        } else {
          p.flags ^= PlayerFlags::SmmsFixed;
          // A value is written only when the flag has just been set; when it was cleared, the mark
          // below lets the recompute derive the start score again.
          if (p.hasFlag(PlayerFlags::SmmsFixed)) p.smms = static_cast<int16_t>(number(-8, 170));
        }
        mark(i, RecalcFlags::Smms);
        step("super-bar / fixed start score");
        return;
      }
      case 11: {  // not playing the current round, or back
        const int i = anyPlayer();
        const GameRecord& g = m_t.currentGame(i);
        // Only a player without a game or bye can change between playing and sitting out.
        if (g.opponent != NoOpponent) return;
        // Passing the present not-playing state as the new playing state toggles it: a player
        // marked absent comes back, any other drops out.
        setPlaysInRound(m_t.player(i), m_t.currentRound, (g.flags & GameFlags::NotPlaying) != 0, m_t.currentRound);
        step("current round not playing");
        return;
      }
      case 12: {  // not playing an earlier round, or back
        if (m_t.currentRound < 2) return;
        const int i = anyPlayer();
        const int r = number(1, m_t.currentRound - 1);
        // Rounds count from 1 and games from 0, hence the subtraction.
        const GameRecord& g = m_t.player(i).games[static_cast<std::size_t>(r - 1)];
        if (g.opponent != NoOpponent) return;
        setPlaysInRound(m_t.player(i), r, (g.flags & GameFlags::NotPlaying) != 0, m_t.currentRound);
        step("earlier round not playing");
        return;
      }
      case 13:
        addRandomPlayer();
        step("late entry");
        return;
      case 14: {
        const int i = anyPlayer();
        // Refusing below three players keeps at least two, so later draws of a player always have
        // a valid range.
        if (!m_t.canDeletePlayer(i) || m_t.playerCount() < 3) return;
        m_t.deletePlayer(i);
        step("player deleted");
        return;
      }
      case 15: {  // handicap of a pairing, then possibly a new pairing run
        if (chance(50) && !m_t.pairings.empty()) {
          Pairing& p = m_t.pairings[static_cast<std::size_t>(number(0, static_cast<int>(m_t.pairings.size()) - 1))];
          if (p.white == Bye) return;
          p.handicap = static_cast<int16_t>(number(0, 9));
          // The flag follows the number: a handicap of 0 makes the game an even one again.
          p.flags = static_cast<uint16_t>(p.handicap > 0 ? p.flags | GameFlags::HandicapGame
                                                         : p.flags & ~GameFlags::HandicapGame);
          // The pairing was edited directly, and the handicap can affect both players' scores, so
          // both are marked.
          markPlayerRederive(m_t, p.black);
          markPlayerRederive(m_t, p.white);
          step("handicap");
        } else {
          m_t.dropComputerPairings();
          // Checks the state with the pairings gone before new ones are made, so a fault in
          // dropping them is not hidden by the next pairing.
          step("computer pairings dropped");
          pairFreePlayers();
        }
        return;
      }
    }
  }
};

TEST(RecomputeRandom, IncrementalEqualsFromScratchAfterEveryChange) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    Simulation s(seed);
    // The remainders vary the size between 4 and 30 players and 2 and 8 rounds; seed 30 gives 7
    // players and 4 rounds.
    s.run(static_cast<int>(4 + seed % 27), static_cast<int>(2 + seed % 7));
    if (s.failed()) break;
  }
}

TEST(RecomputeRandom, LargerTournaments) {
  for (unsigned seed = 1001; seed <= 1003; ++seed) {
    Simulation s(seed);
    // Few seeds but many players, so that long tied runs and full round lists are covered as well.
    s.run(150, 8);
    if (s.failed()) break;
  }
}

}  // namespace
}  // namespace talvoren
