#include "dialogs/make_pairing_form.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pairing/cost_model.h"
#include "pairing/pairing_fixture.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

using test::PairingFixture;
using Texts = std::vector<std::string>;

constexpr const char* OddQuestion = "The number of free players is odd.\nMatch anyway (using a BYE)?";

// "Make Pairing!" tells how the run ended, in this order: the odd-number question before the run, "Matching
// finished" after it, then the players left free. The run itself says nothing.
TEST(MakePairingForm, TellsTheEndOfTheRunInOrder) {
  struct Shown {
    std::string text;  // the whole text, or its start for the players left free
    std::string caption;
    Question question;
  };
  const Shown odd{OddQuestion, "My Question", Question::OddUseBye};
  const Shown finished{"Matching finished", "Success", Question::None};
  const Shown leftFree{"These players were left unpaired:", "Players left unpaired", Question::None};
  struct Case {
    const char* what;
    int players;    // Alpha, Beta, Gamma, … all of 10 kyu
    bool theyMet;   // Alpha and Beta met in round 1 (then the only game left to them is a repeat)
    Answer answer;  // to the odd-number question
    RunStatus status;
    bool closes;
    std::vector<Shown> shown;
  } cases[] = {
      {"even", 4, false, Answer::Yes, RunStatus::Paired, true, {finished}},
      {"odd, BYE allowed", 3, false, Answer::Yes, RunStatus::Paired, true, {odd, finished}},
      {"odd, BYE refused", 3, false, Answer::No, RunStatus::Declined, false, {odd}},
      {"a repeat is all that is left", 2, true, Answer::Yes, RunStatus::Paired, true, {finished, leftFree}},
      {"nobody free", 0, false, Answer::Yes, RunStatus::NoFreePlayers, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PairingFixture f;
    const char* names[] = {"Alpha", "Beta", "Gamma", "Delta"};
    for (int i = 0; i < c.players; ++i) f.add(names[i], 40, 10);
    if (c.theyMet) {
      f.game(1, 0, 1, GameFlags::BlackWins);
      f.t.currentRound = 2;
    }
    f.settle();
    ScriptedMessages messages;
    messages.setDefaultAnswer(c.answer);
    MakePairingForm form(f.t, messages);
    SeededRandom random(3);
    const RunOutcome out = form.makePairing(random);
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(form.closed(), c.closes);
    ASSERT_EQ(messages.shown().size(), c.shown.size());
    for (std::size_t k = 0; k < c.shown.size(); ++k) {
      const auto& got = messages.shown()[k];
      EXPECT_EQ(got.text.substr(0, c.shown[k].text.size()), c.shown[k].text) << k;
      EXPECT_EQ(got.caption, c.shown[k].caption) << k;
      EXPECT_EQ(got.question, c.shown[k].question) << k;
    }
    if (c.status == RunStatus::Declined) {
      EXPECT_TRUE(f.t.pairings.empty());
    }
    if (!out.leftFree.empty()) {
      EXPECT_EQ(messages.shown().back().text, leftFreeText(f.t, out.leftFree));
    }
  }
}

// Closing the form counts the current round again, and the new open games move the paired players up the
// table: the outcome must still name the players left free, not those now at their old places.
TEST(MakePairingForm, NamesThePlayersLeftFreeAfterTheCloseResorts) {
  PairingFixture f(5);
  for (const char* name : {"Alpha", "Beta", "Gamma", "Delta"}) f.add(name, 40, 10);
  // Alpha and Beta met everybody; Gamma and Delta have not met (they sat out round 3). Everyone has 1½ points.
  f.game(1, 0, 2, GameFlags::Jigo);
  f.game(1, 1, 3, GameFlags::Jigo);
  f.game(2, 0, 3, GameFlags::Jigo);
  f.game(2, 1, 2, GameFlags::Jigo);
  f.game(3, 0, 1, GameFlags::Jigo);
  f[2].games[2].flags = GameFlags::NotPlaying;
  f[3].games[2].flags = GameFlags::NotPlaying;
  f.t.currentRound = 4;
  f.t.takeCurrentRound = 1;
  f.settle();
  ASSERT_LT(f.index("Beta"), f.index("Gamma"));  // ahead on SOS before the run
  ScriptedMessages messages;
  MakePairingForm form(f.t, messages);
  SeededRandom random(3);
  const RunOutcome out = form.makePairing(random);
  ASSERT_EQ(out.status, RunStatus::Paired);
  ASSERT_EQ(f.t.pairings.size(), 1u);
  ASSERT_GT(f.index("Gamma"), -1);
  ASSERT_LT(f.index("Gamma"), f.index("Alpha"));  // Gamma and Delta's open game put them ahead
  std::vector<std::string> left;
  for (int16_t p : out.leftFree) left.push_back(f[p].surname);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (Texts{"Alpha", "Beta"}));
  EXPECT_EQ(leftFreeText(f.t, out.leftFree), messages.shown().back().text);
}

TEST(MakePairingForm, ListsJokersFirstAndMovesPlayers) {
  PairingFixture f(5);
  for (const char* name : {"Alpha", "Beta", "Gamma", "Delta", "Eps"}) f.add(name, 40, 10);
  f.settle();
  f[f.index("Gamma")].flags |= PlayerFlags::Joker;
  f[f.index("Eps")].flags = PlayerFlags::Preliminary | PlayerFlags::SmmsFixed;
  f[f.index("Eps")].games[0].flags = GameFlags::NotPlaying;
  f.settle();
  ScriptedMessages messages;
  MakePairingForm form(f.t, messages);
  EXPECT_EQ(form.playingRows(),
            (Texts{"Joker: A Gamma (10 Kyu)", "A Alpha (10 Kyu)", "A Beta (10 Kyu)", "A Delta (10 Kyu)"}));
  EXPECT_EQ(form.notPlayingRows(), Texts{"Preliminary: A Eps (10 Kyu)"});
  EXPECT_FALSE(form.oddNumber());
  EXPECT_FALSE(form.moveToPlaying(0));  // preliminary registration
  ASSERT_TRUE(form.moveToNotPlaying(1));
  EXPECT_TRUE(form.oddNumber());
  EXPECT_EQ(form.notPlayingRows(), (Texts{"Preliminary: A Eps (10 Kyu)", "A Alpha (10 Kyu)"}));
  EXPECT_EQ(f.t.currentGame(f.index("Alpha")).flags, GameFlags::NotPlaying);
  ASSERT_TRUE(form.moveToNotPlaying(0));  // the joker goes to the top of the other list
  EXPECT_EQ(form.notPlayingRows().front(), "Joker: A Gamma (10 Kyu)");
  EXPECT_EQ(f.t.notPlayingPlayers.size(), 3u);
  ASSERT_TRUE(form.moveToPlaying(2));  // Alpha is back, at the end of the list
  EXPECT_EQ(form.playingRows(), (Texts{"A Beta (10 Kyu)", "A Delta (10 Kyu)", "A Alpha (10 Kyu)"}));
  EXPECT_EQ(f.t.currentGame(f.index("Alpha")), GameRecord{});
  EXPECT_FALSE(form.moveToPlaying(7));
  form.close();
  EXPECT_EQ(f.t.freePlayers.size(), 3u);
  EXPECT_EQ(f[f.index("Gamma")].games[0].flags, GameFlags::NotPlaying);
}

TEST(MakePairingForm, TopGroupThresholdAndItsText) {
  PairingFixture f;
  f.add("Alpha", 41, 10);
  f.add("Beta", 20, 10);
  f.settle();
  ScriptedMessages messages;
  f.manualTopGroup(13);
  MakePairingForm form(f.t, messages);
  EXPECT_EQ(form.maxPosition(), 21);
  EXPECT_EQ(form.thresholdPosition(), 6);
  EXPECT_EQ(form.topGroupThreshold(), 12);  // whole half points only
  EXPECT_EQ(form.thresholdText(), "3");
  form.setThresholdPosition(21);
  EXPECT_EQ(form.thresholdText(), "No top-group");
  form.setThresholdPosition(-4);
  EXPECT_EQ(form.topGroupThreshold(), 0);
  form.close();
  f.manualTopGroup(-1);  // none: above everybody
  MakePairingForm none(f.t, messages);
  EXPECT_EQ(none.thresholdPosition(), 21);
  EXPECT_EQ(none.thresholdText(), "No top-group");
}

TEST(MakePairingForm, LeavesTheCurrentRoundOutWhileOpen) {
  PairingFixture f;
  f.add("Alpha", 40, 10);
  f.add("Beta", 40, 10);
  f.add("Gamma", 40, 10);
  f.game(1, 0, 1, GameFlags::BlackWins);
  f.t.takeCurrentRound = 1;
  f.settle();
  ASSERT_EQ(f[f.index("Alpha")].mms, 44);
  ScriptedMessages messages;
  {
    MakePairingForm form(f.t, messages);
    EXPECT_EQ(f.t.takeCurrentRound, 0);
    EXPECT_EQ(f[f.index("Alpha")].mms, 40);
    SeededRandom random(3);
    messages.answerNext(Answer::No);  // Gamma alone would need the BYE
    EXPECT_EQ(form.makePairing(random).status, RunStatus::Declined);
    EXPECT_EQ(messages.lastText(), OddQuestion);
    EXPECT_FALSE(form.closed());
  }  // … and leaving the form restores the switch
  EXPECT_EQ(f.t.takeCurrentRound, 1);
  EXPECT_EQ(f[f.index("Alpha")].mms, 44);
}

}  // namespace
}  // namespace talvoren
