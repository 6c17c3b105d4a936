#include "dialogs/make_pairing_form.h"

#include <gtest/gtest.h>

#include "pairing/cost_model.h"
#include "pairing/pairing_fixture.h"

namespace talvoren {
namespace {

using test::PairingFixture;
using Texts = std::vector<std::string>;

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
    EXPECT_FALSE(form.closed());
  }  // … and leaving the form restores the switch
  EXPECT_EQ(f.t.takeCurrentRound, 1);
  EXPECT_EQ(f[f.index("Alpha")].mms, 44);
}

}  // namespace
}  // namespace talvoren
