// The pairing report: what it lists is exactly what a direct count of the round's games finds, and the real
// 594-player championship paired round by round by this program (after its real earlier rounds) gives the reports
// kept in tests/data/reports/egc2013-pairing-reports.txt.
#include "reports/pairing_report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "golden.h"
#include "pairing/matching_egc.h"
#include "pairing/pairing_fixture.h"
#include "reports/pairing_explanation.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

// Puts the smaller number first, so (7, 3) and (3, 7) both become (3, 7) and the order in which
// the report names two players cannot matter. A pair listed twice also collapses into one, so
// comparing these sets does not notice duplicates.
std::set<std::pair<int, int>> asSet(const std::vector<std::pair<int, int>>& v) {
  std::set<std::pair<int, int>> s;
  for (auto [a, b] : v) s.insert({std::min(a, b), std::max(a, b)});
  return s;
}

TEST(PairingReport, ListsWhatADirectCountOfTheGamesFinds) {
  std::ifstream in(test::egcResultsPath());
  const std::vector<test::egc::Row> rows = test::egc::readRows(in, 10);
  ASSERT_FALSE(rows.empty());
  for (int round : {1, 4, 9}) {
    const std::unique_ptr<Tournament> t = test::egcRoundTournament(rows, round);
    ScriptedMessages messages;
    SeededRandom random(static_cast<uint32_t>(round));
    ASSERT_EQ(runPairing(*t, TopGroupThreshold(*t), random, messages).status, RunStatus::Paired);
    recompute(*t);
    const PairingReport r = makePairingReport(*t);
    // The direct count, player by player from the records of the round.
    std::set<std::pair<int, int>> floats, country, club, repeats;
    std::set<int> imbalanced;
    // With no bye in the round this stays -2, and the report must then give the same value.
    int games = 0, bye = -2;
    // Floats are judged by the scores before this round: for round 4, those after round 3.
    const int before = round - 1;
    for (int i = 0; i < t->playerCount(); ++i) {
      const GameRecord& g = t->player(i).games[static_cast<std::size_t>(round - 1)];
      if (g.opponent == Bye) bye = i;
      int opponentsBefore = 0;
      // Stops short of the round itself, otherwise every pairing would count as its own repeat.
      for (int k = 0; k < round - 1; ++k)
        opponentsBefore += t->player(i).games[static_cast<std::size_t>(k)].opponent == g.opponent;
      // Has to come before the next line, which leaves out everyone without a real opponent.
      if (g.opponent == Bye && opponentsBefore > 0) repeats.insert({Bye, i});
      if (g.opponent < 0) continue;
      const int o = g.opponent;
      int black = 0, white = 0;
      // Unlike the count of earlier meetings, this one includes the round just paired.
      for (int k = 0; k < round; ++k) {
        const GameRecord& h = t->player(i).games[static_cast<std::size_t>(k)];
        // Handicap games do not count towards the colour balance.
        if (h.opponent < 0 || h.handicap != 0) continue;
        black += (h.flags & GameFlags::Black) != 0;
        white += (h.flags & GameFlags::White) != 0;
      }
      // Three blacks and one white give 2 and are listed; two and one are not. This stands before
      // the next test so that both players of a game are examined.
      if (std::abs(black - white) >= 2) imbalanced.insert(i);
      // Each game is in the records of both players; it is counted once, from the lower index,
      // which also leaves the pair in the order asSet gives.
      if (o < i) continue;
      ++games;
      const std::pair<int, int> pair{i, o};
      if (mmsAfter(*t, i, before) != mmsAfter(*t, o, before)) floats.insert(pair);
      // Two players who both have country 1 do not count as compatriots; club 1 is treated
      // likewise below.
      if (t->player(i).country == t->player(o).country && t->player(i).country != 1) country.insert(pair);
      if (t->player(i).club == t->player(o).club && t->player(i).club != 1) club.insert(pair);
      if (opponentsBefore > 0) repeats.insert(pair);
    }
    std::vector<std::pair<int, int>> reportedFloats;
    for (const PairingReport::Float& f : r.floats) {
      reportedFloats.emplace_back(f.high, f.low);
      EXPECT_EQ(f.difference, std::abs(mmsAfter(*t, f.high, before) - mmsAfter(*t, f.low, before)));
      // asSet forgets which player was named first, so the order of high and low is checked here.
      EXPECT_GT(mmsAfter(*t, f.high, before), mmsAfter(*t, f.low, before));
    }
    EXPECT_EQ(asSet(reportedFloats), floats) << "round " << round;
    EXPECT_EQ(asSet(r.sameCountry), country) << "round " << round;
    EXPECT_EQ(asSet(r.sameClub), club) << "round " << round;
    EXPECT_EQ(asSet(r.repeats), repeats) << "round " << round;
    std::set<int> reportedImbalanced;
    for (const PairingReport::Imbalance& m : r.imbalances) reportedImbalanced.insert(m.player);
    EXPECT_EQ(reportedImbalanced, imbalanced) << "round " << round;
    EXPECT_EQ(r.games, games);
    EXPECT_EQ(r.bye, bye);
    EXPECT_TRUE(r.unpaired.empty());
  }
}

TEST(PairingReport, TheChampionshipRoundByRound) {
  std::ifstream in(test::egcResultsPath());
  const std::vector<test::egc::Row> rows = test::egc::readRows(in, 10);
  ASSERT_FALSE(rows.empty());
  std::vector<std::string> lines;
  for (int round = 1; round <= 10; ++round) {
    const std::unique_ptr<Tournament> t = test::egcRoundTournament(rows, round);
    ScriptedMessages messages;
    // A fresh generator with the same seed for each round keeps its pairing independent of the
    // draws made for earlier rounds.
    SeededRandom random(2013);
    ASSERT_EQ(runPairing(*t, TopGroupThreshold(*t), random, messages).status, RunStatus::Paired);
    recompute(*t);
    const RoundBeforeRun before(*t);
    ASSERT_EQ(before.pricing().breach(), "") << "round " << round;
    for (const std::string& l : pairingReportLines(*t, makePairingReport(*t, &before))) lines.push_back(l);
    lines.push_back("");
  }
  EXPECT_TRUE(test::matchesGolden(test::withCrLf(lines), "egc2013-pairing-reports.txt"));
}

}  // namespace
}  // namespace talvoren
