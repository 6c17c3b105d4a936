// "Why this pairing?" rebuilt from the document: the round as its run saw it gives the very weights the run
// solved, the stored pairing is proven by the certificate, and a change after the run is said.
#include "reports/pairing_explanation.h"

#include <gtest/gtest.h>

#include <map>

#include "dialogs/make_pairing_form.h"
#include "model/edits.h"
#include "pairing/pairing_fixture.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using test::PairingFixture;

// Nine players in round 3 after two rounds, "Take current round in account" on.
void field(PairingFixture& f) {
  f.t.addCountry("DE");
  f.t.addClub("Berl");
  const int16_t mms[] = {48, 48, 44, 44, 44, 40, 40, 36, 36};
  for (int i = 0; i < 9; ++i) {
    const int p = f.add("P" + std::to_string(i), mms[i], static_cast<Strength>(i - 2));
    f[p].country = static_cast<int16_t>(i % 3 == 0 ? 2 : 1);
    f[p].club = static_cast<int16_t>(i % 4 == 0 ? 2 : 1);
  }
  f.game(1, 0, 1);
  f.game(1, 2, 3);
  f.game(1, 4, 5);
  f.game(1, 6, 7);
  f.bye(1, 8);
  f.game(2, 1, 2);
  f.game(2, 3, 4);
  f.game(2, 5, 8, GameFlags::WhiteWins);
  f.game(2, 7, 0);
  f.bye(2, 6);
  f.t.currentRound = 3;
  f.t.takeCurrentRound = 1;
  f.settle();
}

TEST(PairingExplanation, TheRebuiltRoundIsTheRunsRoundAndIsProven) {
  PairingFixture f(6);
  field(f);
  ScriptedMessages messages;
  messages.answerNext(Answer::Yes);
  MakePairingForm form(f.t, messages);
  form.setThresholdPosition(form.thresholdPosition() - 2);  // a top group the rule would not give
  const int threshold = form.topGroupThreshold();
  std::vector<int32_t> numberAt;  // the run's indices, by player number
  for (int i = 0; i < f.t.playerCount(); ++i) numberAt.push_back(f.t.player(i).number);
  SeededRandom random(4);
  const RunOutcome run = form.makePairing(random);
  ASSERT_EQ(run.status, RunStatus::Paired);
  // Results of the round now count in the scores, which the explanation must leave out again.
  for (std::size_t k = 0; k < f.t.pairings.size(); ++k)
    if (f.t.pairings[k].black >= 0 && f.t.pairings[k].white >= 0)
      setPairingResult(f.t, static_cast<int>(k), GameFlags::BlackWins);
  recompute(f.t);

  const RoundBeforeRun round(f.t);
  ASSERT_TRUE(round.valid());
  EXPECT_TRUE(round.thresholdFromRun());
  const RoundPricing& pr = round.pricing();
  EXPECT_EQ(pr.topGroupThreshold(), threshold);
  EXPECT_EQ(pr.breach(), "");
  EXPECT_EQ(pr.cost(), pr.optimum());
  // Every weight of the run, found again between the same two players.
  auto vertexOfRun = [&](int16_t p) {
    if (p < 0) return pr.vertexOf(Bye);
    for (int i = 0; i < round.copy().playerCount(); ++i)
      if (round.copy().player(i).number == numberAt[static_cast<std::size_t>(p)]) return pr.vertexOf(i);
    return -1;
  };
  ASSERT_EQ(pr.vertices().size(), run.order.size());
  for (std::size_t i = 0; i < run.order.size(); ++i)
    for (std::size_t j = i + 1; j < run.order.size(); ++j)
      EXPECT_EQ(pr.weights()(vertexOfRun(run.order[i]), vertexOfRun(run.order[j])),
                run.weights(static_cast<int>(i), static_cast<int>(j)));

  // The text of a player's game: its terms by the dialogs' names, the proof, the alternatives.
  const int p = f.t.pairings.front().black;
  const std::string text = explainPlayerText(round, p);
  for (const char* s : {"Why this pairing? Round 3", "Opponent in same group", "Odd-man", "Total",
                        "proves it the best pairing of the round", "The best other opponents", "(as the run set it)"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  const int other = f.t.pairings.back().white >= 0 ? f.t.pairings.back().white : f.t.pairings.back().black;
  const std::string pair = explainPairText(round, p, other);
  EXPECT_NE(pair.find("Games that change"), std::string::npos) << pair;
  EXPECT_NE(pair.find("proven optimal by its certificate"), std::string::npos) << pair;
}

TEST(PairingExplanation, AnEarlierResultChangedAfterTheRunIsSaid) {
  PairingFixture f(6);
  field(f);
  ScriptedMessages messages;
  messages.answerNext(Answer::Yes);
  {
    MakePairingForm form(f.t, messages);
    SeededRandom random(2);
    ASSERT_EQ(form.makePairing(random).status, RunStatus::Paired);
  }
  const std::string before = explainPlayerText(RoundBeforeRun(f.t), 0, 0);
  EXPECT_NE(before.find("proves it the best"), std::string::npos) << before;
  // Round 1's games all turned around: the scores, and so the best pairing, are others now.
  for (int i = 0; i < f.t.playerCount(); ++i) {
    GameRecord& g = f.t.player(i).games[0];
    if (g.opponent < 0) continue;
    g.flags = static_cast<uint16_t>((g.flags & ~GameFlags::ResultMask) |
                                    ((g.flags & GameFlags::BlackWins) ? GameFlags::WhiteWins : GameFlags::BlackWins));
  }
  f.settle();
  const RoundBeforeRun round(f.t);
  if (round.pricing().cost() != round.pricing().optimum()) {
    const std::string after = explainPlayerText(round, 0, 0);
    EXPECT_NE(after.find("NOT proven optimal"), std::string::npos) << after;
  }
  EXPECT_EQ(round.pricing().breach().empty(), round.pricing().cost() == round.pricing().optimum());
}

TEST(PairingExplanation, NothingToExplainIsSaid) {
  PairingFixture f(6);
  f.add("A", 40);
  f.add("B", 40);
  f.t.currentRound = 1;
  f.settle();
  setPlayingInCurrentRound(f.t, 0, false);
  setPlayingInCurrentRound(f.t, 1, false);
  recompute(f.t);
  EXPECT_FALSE(RoundBeforeRun(f.t).valid());
}

}  // namespace
}  // namespace talvoren
