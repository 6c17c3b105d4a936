// Every kind of change talvoren-cli makes, on a tournament with played rounds: the runner checks after each line
// that the tournament is what a computation from scratch gives (tests/support/consistency.h), so a forgotten
// mark in any of these edits fails here.

#include <gtest/gtest.h>

#include "cli_run.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

TEST(CliConsistency, EveryKindOfEditOnAPlayedTournamentLeavesItAsComputedFromScratch) {
  const std::string file = scratchDir("cli_consistency") + "/t.tur";
  // Two rounds played (one player absent), the third paired; then results, settings that every score or the
  // order reads, colours, boards, a pairing undone and forced, a late entry deleted again, who plays, an earlier
  // round's result and a new pairing run.
  const CliRun r = runCli({"script", file, "-"},
                          "new --title Check --rounds 5\n"
                          "add-player --surname Ahn --strength 5d\n"
                          "add-player --surname Baek --strength 3d\n"
                          "add-player --surname Cho --strength 1d\n"
                          "add-player --surname Do --strength 1k\n"
                          "add-player --surname Eom --strength 2k\n"
                          "add-player --surname Fu --strength 5k\n"
                          "add-player --surname Gu --strength 8k\n"
                          "add-player --surname Ha --strength 12k\n"
                          "add-player --surname Im --strength 20k\n"
                          "round 1\n"
                          "pair --seed 1\n"
                          "fill-results --seed 1\n"
                          "round 2\n"
                          "absent 9 2\n"
                          "pair --seed 2\n"
                          "fill-results --seed 2\n"
                          "round 3\n"
                          "pair --seed 3\n"
                          "set take-current-round=yes\n"
                          "result --board 1 0-1\n"
                          "win 3\n"
                          "jigo 4\n"
                          "set upper-bar=3d lower-bar=15k\n"
                          "set criteria=wins,sos,sosos\n"
                          "set round-down-not-playing=yes\n"
                          "set handicap-in-tiebreaks=yes\n"
                          "swap-colours 1\n"
                          "board 2 7\n"
                          "fix-boards\n"
                          "unfix-boards\n"
                          "unpair 5\n"
                          "force 5 1 --allow-repeat --handicap 2\n"
                          "add-player --surname Jo --strength 10k\n"
                          "register 10 preliminary\n"
                          "register 10 final\n"
                          "delete-player 10\n"
                          "present 9 2\n"
                          "absent 8 4\n"
                          "round 2\n"
                          "result 1 1-0\n"
                          "round 3\n"
                          "set rounds=6\n"
                          "set take-current-round=no\n"
                          "drop --yes\n"
                          "pair --seed 4\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

}  // namespace
}  // namespace talvoren::test
