// The check that the other tests run after every change must itself see a forgotten mark: each case breaks a
// consistent round (two games, one player free) the way a forgotten mark would and expects the difference to be named.

#include <gtest/gtest.h>

#include <functional>

#include "model/edits.h"
#include "score_fixture.h"
#include "support/consistency.h"

namespace talvoren {
namespace {

TEST(ConsistencyCheck, NamesWhatAForgottenMarkLeftStale) {
  struct Case {
    const char* name;
    std::function<void(Tournament&)> breakIt;
    const char* expected;  // a piece of the report
  };
  const std::vector<Case> cases = {
      {"a result written into the records without a mark",
       [](Tournament& t) {
         const Pairing& p = t.pairings[0];
         for (int side : {p.black, p.white})
           t.currentGame(side).flags =
               static_cast<uint16_t>((t.currentGame(side).flags & ~GameFlags::ResultMask) | GameFlags::BlackWins);
         t.pairings[0].flags = static_cast<uint16_t>((p.flags & ~GameFlags::ResultMask) | GameFlags::BlackWins);
       },
       ": wins is 0, from scratch 4"},
      {"a mark set but no recompute", [](Tournament& t) { scoresChanged(t); }, "pendingRecompute left"},
      {"a strength changed without a mark",
       [](Tournament& t) { t.player(fixture::indexOf(t, "Cho")).strength = 30; }, "Cho  #3 (index 4): smms is 60, from scratch 20"},
      {"a player dropped from the free list", [](Tournament& t) { t.freePlayers.clear(); },
       "is free and 0 times in the free list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tournament t;
    t.startNew(0, "Check", "", 3);
    t.takeCurrentRound = 1;  // the current round's results count
    for (const char* name : {"Ahn", "Baek", "Cho", "Do", "Eom"}) fixture::addPlayer(t, name, "", 20);
    fixture::recomputeAll(t);
    t.setCurrentRound(1);
    fixture::recomputeAll(t);
    storePairing(t, 0, 1, GameFlags::NoResult, 0, 0);
    storePairing(t, 3, 4, GameFlags::NoResult, 0, 0);
    recompute(t);
    ASSERT_EQ(test::inconsistency(t), "");
    c.breakIt(t);
    EXPECT_NE(test::inconsistency(t).find(c.expected), std::string::npos) << test::inconsistency(t);
  }
}

}  // namespace
}  // namespace talvoren
