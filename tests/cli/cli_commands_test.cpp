// Behaviour of single commands: script words, tournament parameters, participation and registration.

#include <gtest/gtest.h>

#include "cli/driver.h"
#include "cli/views.h"
#include "cli_run.h"
#include "files/tournament_file.h"
#include "support/scripted_messages.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

std::unique_ptr<Tournament> load(const std::string& file) {
  FontPair fonts;
  ScriptedMessages messages;
  return loadTournamentFile(file, fonts, messages);
}

int indexOfNumber(const Tournament& t, int number) {
  for (int i = 0; i < t.playerCount(); ++i) {
    if (t.player(i).number == number) return i;
  }
  return -1;
}

TEST(CliScriptWords, SplitsLikeAShell) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"   # only a comment", {}},
      {"round 2", {"round", "2"}},
      {"  round\t2  # next round", {"round", "2"}},
      {"add-player --surname \"Van Dijk\" --first-name 'Jan Piet'",
       {"add-player", "--surname", "Van Dijk", "--first-name", "Jan Piet"}},
      {"set title=\"Spring #1\"", {"set", "title=Spring #1"}},
      {"set title=a#b", {"set", "title=a#b"}},
      {"x \"say \\\"hi\\\"\" y\\ z ''", {"x", "say \"hi\"", "y z", ""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words;
    std::string problem;
    ASSERT_TRUE(cli::splitScriptLine(c.line, words, problem)) << c.line << ": " << problem;
    EXPECT_EQ(words, c.words) << c.line;
  }
  std::vector<std::string> words;
  std::string problem;
  EXPECT_FALSE(cli::splitScriptLine("set title='open", words, problem));
  EXPECT_EQ(problem, "unterminated single quote");
}

TEST(CliSet, EveryListedValueCanBeSetAgainAndChangesAreStored) {
  std::string dir = scratchDir("cli_set");
  std::string file = dir + "/t.tur";
  ASSERT_EQ(runCli({"new", file, "--rounds", "6"}).code, 0);
  CliRun r = runCli({"set",
                     file,
                     "title=Cup \xC2\xBD",
                     "lower-bar=25k",
                     "upper-bar=4d",
                     "criteria=wins,sos,sodos",
                     "take-current-round=yes",
                     "handicap=below",
                     "handicap-below=all",
                     "handicap-relative=strength",
                     "handicap-reduction=3",
                     "handicap-rounding=down",
                     "handicap-limit=9",
                     "handicap-others=mms:2",
                     "group-weight=5000",
                     "colour-weight=70",
                     "weak-odd-man-weight=off",
                     "rating-rounds=1,3",
                     "top-group=30.5",
                     "repeat-mms-diff=2.5",
                     "check-pairing-limit=off",
                     "auto-colour=no",
                     "default-registration=preliminary",
                     "round-down-not-playing=on"});
  ASSERT_EQ(r.code, 0) << r.err;
  std::unique_ptr<Tournament> t = load(file);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->title, "Cup \xBD");
  EXPECT_EQ(t->lowerBar, 25);
  EXPECT_EQ(t->upperBar, -3);
  EXPECT_EQ(t->placementCriteria[0], CritWins);
  EXPECT_EQ(t->placementCriteria[2], CritSodos);
  EXPECT_EQ(t->placementCriteria[3], EndOfCriteria);
  EXPECT_EQ(t->takeCurrentRound, 1);
  EXPECT_EQ(t->handicapFlags, (3 << 5) | 0x08 | 0x04);
  EXPECT_EQ(t->handicapStrengthLimit, -7);
  EXPECT_EQ(t->handicapRounding, 0x05);
  EXPECT_EQ(t->handicapLimitOn, 1);
  EXPECT_EQ(t->handicapMax, 9);
  EXPECT_EQ(t->handicapGroupStrategy[4], (2 << 5) | 0x02);
  EXPECT_EQ(t->algorithmOptions.groupWeight, 5000);
  EXPECT_EQ(t->algorithmOptions.colourWeight, 70);
  EXPECT_EQ(t->algorithmOptions.weakOddManOff, 1);
  EXPECT_EQ(t->algorithmOptions.ratingRounds[0], 1);
  EXPECT_EQ(t->algorithmOptions.ratingRounds[1], 0);
  EXPECT_EQ(t->algorithmOptions.ratingRounds[2], 1);
  EXPECT_EQ(t->algorithmOptions.topGroupAuto, 0);
  EXPECT_EQ(t->algorithmOptions.topGroupStart, 122);
  EXPECT_EQ(t->algorithmOptions.repeatMmsDiff, 10);
  EXPECT_EQ(t->checkPairingLimit, -6);
  EXPECT_EQ(t->autoColor, 0);
  EXPECT_EQ(t->defaultRegistration, PlayerFlags::Preliminary);
  EXPECT_EQ(t->roundDownNotPlaying, 1);

  // --list prints every key; setting each to its printed value changes nothing and saves nothing new.
  CliRun list = runCli({"set", file, "--list"});
  ASSERT_EQ(list.code, 0) << list.err;
  EXPECT_NE(list.out.find("title=Cup \xC2\xBD\n"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("handicap-limit=9\n"), std::string::npos) << list.out;
  std::vector<std::string> args{"set", file};
  for (std::size_t start = 0; start < list.out.size();) {
    std::size_t end = list.out.find('\n', start);
    args.push_back(list.out.substr(start, end - start));
    start = end + 1;
  }
  EXPECT_GT(args.size(), 30u);
  CliRun again = runCli(args);
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(runCli({"set", file, "--list"}).out, list.out);
}

TEST(CliSet, ReducingRoundsThatHoldGamesNeedsYes) {
  std::string dir = scratchDir("cli_rounds");
  std::string file = dir + "/t.tur";
  ASSERT_EQ(runCli({"new", file, "--rounds", "4"}).code, 0);
  for (const char* s : {"Aa", "Bb"})
    ASSERT_EQ(runCli({"add-player", file, "--surname", s, "--strength", "5k"}).code, 0);
  ASSERT_EQ(runCli({"round", file, "3"}).code, 0);
  ASSERT_EQ(runCli({"force", file, "1", "2"}).code, 0);
  EXPECT_EQ(runCli({"set", file, "rounds=3"}).code, 0);  // round 4 holds nothing
  CliRun r = runCli({"set", file, "rounds=2"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("round 3 already has pairings"), std::string::npos) << r.err;
  ASSERT_EQ(runCli({"set", file, "rounds=2", "--yes"}).code, 0);
  std::unique_ptr<Tournament> t = load(file);
  EXPECT_EQ(t->numberOfRounds, 2);
  EXPECT_EQ(t->currentRound, 2);
}

TEST(CliPairing, DroppingGamesWithResultsNeedsYes) {
  std::string dir = scratchDir("cli_drop");
  std::string file = dir + "/t.tur";
  ASSERT_EQ(runCli({"new", file}).code, 0);
  for (const char* s : {"Aa", "Bb", "Cc", "Dd", "Ee"})
    ASSERT_EQ(runCli({"add-player", file, "--surname", s, "--strength", "5k"}).code, 0);
  ASSERT_EQ(runCli({"force", file, "5", "BYE"}).code, 0);  // forced: stays
  ASSERT_EQ(runCli({"pair", file, "--seed", "1"}).code, 0);
  ASSERT_EQ(runCli({"drop", file}).code, 0);  // no result yet: dropped at once
  ASSERT_EQ(runCli({"pair", file, "--seed", "1"}).code, 0);
  ASSERT_EQ(runCli({"win", file, "1"}).code, 0);
  const std::string before = readFileBytes(file);
  CliRun r = runCli({"drop", file});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("1 game of round 1 to drop already has a result; dropping loses it (add --yes to proceed)"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(readFileBytes(file), before);
  ASSERT_EQ(runCli({"drop", file, "--yes"}).code, 0);
  std::unique_ptr<Tournament> t = load(file);
  ASSERT_EQ(t->pairings.size(), 1u);
  EXPECT_EQ(t->pairings[0].white, Bye);
  EXPECT_EQ(t->freePlayers.size(), 4u);
}

TEST(CliInfo, ShowsTheFileAsNamedAndTheTextsInUtf8) {
  std::string dir = scratchDir("cli_info");
  std::string file = dir + "/Caf\xC3\xA9 Cup.tur";
  ASSERT_EQ(runCli({"new", file, "--title", "Z\xC3\xBCrich Open"}).code, 0);
  CliRun r = runCli({"info", file});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("Title                                 : Z\xC3\xBCrich Open\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("File                                  : " + file + "\n"), std::string::npos) << r.out;
}

TEST(CliPlayers, ParticipationAndRegistration) {
  std::string dir = scratchDir("cli_players");
  std::string file = dir + "/t.tur";
  ASSERT_EQ(runCli({"new", file, "--rounds", "4"}).code, 0);
  CliRun r = runCli({"add-player", file, "--surname", "Kato", "--first-name", "Yuki", "--strength", "3k", "--country",
                     "Japan", "--club", "Tokyo", "--rating", "1900", "--joker"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "1\n");
  r = runCli({"add-player", file, "--surname", "Lee", "--strength", "2d", "--preliminary"});
  EXPECT_EQ(r.out, "2\n");
  // A duplicate only with --allow-duplicate; it gets the next number.
  r = runCli(
      {"add-player", file, "--surname", "Kato", "--first-name", "Yuki", "--strength", "3k", "--allow-duplicate"});
  EXPECT_EQ(r.out, "3\n");

  // Each says what it did: the rounds named, in order, once.
  EXPECT_EQ(runCli({"absent", file, "1", "4", "2", "4"}).out, "Yuki Kato (#1) does not play in rounds 2, 4\n");
  EXPECT_EQ(runCli({"present", file, "1", "4"}).out, "Yuki Kato (#1) plays in round 4\n");
  r = runCli({"absent", file, "2", "1"});
  EXPECT_NE(r.err.find("is registered preliminarily"), std::string::npos) << r.err;

  ASSERT_EQ(runCli({"round", file, "2"}).code, 0);
  ASSERT_EQ(runCli({"register", file, "2", "final"}).code, 0);
  CliRun shown = runCli({"show", file, "not-playing"});
  EXPECT_NE(shown.out.find("Yuki Kato"), std::string::npos) << shown.out;

  std::unique_ptr<Tournament> t = load(file);
  const TPlayer& kato = t->player(indexOfNumber(*t, 1));
  EXPECT_EQ(t->countryName(kato.country), "Japan");
  EXPECT_EQ(t->clubName(kato.club), "Tokyo");
  EXPECT_EQ(kato.rating, 1900);
  EXPECT_TRUE(kato.hasFlag(PlayerFlags::Joker));
  bool expected[] = {false, true, false, false};
  for (std::size_t r2 = 0; r2 < 4; ++r2) {
    EXPECT_EQ((kato.games[r2].flags & GameFlags::NotPlaying) != 0, expected[r2]) << "round " << r2 + 1;
  }
  // Made final in round 2: not playing in round 1, playing from round 2 on.
  const TPlayer& lee = t->player(indexOfNumber(*t, 2));
  EXPECT_TRUE(lee.hasFlag(PlayerFlags::Final));
  EXPECT_NE(lee.games[0].flags & GameFlags::NotPlaying, 0);
  EXPECT_EQ(lee.games[1].flags & GameFlags::NotPlaying, 0);

  ASSERT_EQ(runCli({"delete-player", file, "3"}).out, "Remaining players: 2\n");
  r = runCli({"show", file, "players"});
  EXPECT_EQ(r.out.find("\n3 "), std::string::npos) << r.out;
}

TEST(CliPairing, ForcedPairingsResultsAndRepeats) {
  std::string dir = scratchDir("cli_force");
  std::string file = dir + "/t.tur";
  ASSERT_EQ(runCli({"new", file, "--rounds", "3"}).code, 0);
  for (const char* s : {"Aa", "Bb", "Cc"}) {
    ASSERT_EQ(runCli({"add-player", file, "--surname", s, "--strength", "5k"}).code, 0);
  }
  CliRun r = runCli({"force", file, "2", "1", "--no-auto-colour"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "1  #2 Bb (5 Kyu) - #1 Aa (5 Kyu)  ?-?  forced\n");  // BLACK keeps Black
  ASSERT_EQ(runCli({"force", file, "3", "BYE"}).code, 0);
  EXPECT_EQ(runCli({"result", file, "1", "0-1!"}).code, 0);
  r = runCli({"result", file, "3", "1-0"});
  EXPECT_NE(r.err.find("player Cc (#3) has the BYE in round 1; a BYE takes no result"), std::string::npos) << r.err;
  r = runCli({"show", file, "pairings"});
  EXPECT_NE(r.out.find("*** Forced Pairings ***\n"
                       "Board  No  Black          No  White       Result   Handicap\n"
                       "1      2   Bb (5 Kyu)  -  1   Aa (5 Kyu)  0-1 (!)\n"),
            std::string::npos)
      << r.out;

  ASSERT_EQ(runCli({"script", file, "-"}, "\xEF\xBB\xBFround 2\r\n").code, 0);
  r = runCli({"force", file, "1", "2"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("These players already played each other"), std::string::npos) << r.err;
  r = runCli({"force", file, "BYE", "3"});
  EXPECT_NE(r.err.find("already had the BYE"), std::string::npos) << r.err;
  ASSERT_EQ(runCli({"force", file, "1", "2", "--allow-repeat", "--handicap", "2.5"}).code, 0);
  r = runCli({"check", file, "pairing"});
  // The handicap game gives Black to the weaker: Bb, of equal grade with the lower MMS; 1 point is below 1½.
  // Then the pairing report's summary: the repeat, the float of 1 point, the third player still free.
  EXPECT_EQ(r.out,
            "Bb and Aa allready played!\nRound 2: 1 game; 1 across MMS groups (largest 1); 0 same country; 0 same "
            "club; 0 players two colours off; 1 repeat; BYE none; 1 unpaired.\n")
      << r.out;
  r = runCli({"check", file, "results"});
  EXPECT_EQ(r.out, "R2: Result missing of Bb-Aa\n") << r.out;
  r = runCli({"show", file, "pairings"});
  EXPECT_NE(r.out.find("2\xC2\xBD"), std::string::npos) << r.out;  // 5 half stones
  ASSERT_EQ(runCli({"result", file, "1", "1-0"}).code, 0);
  r = runCli({"swap-colours", file, "1"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "1  #1 Aa (5 Kyu) - #2 Bb (5 Kyu)  0-1  H 2\xC2\xBD  forced\n");  // Bb still wins, now as White
  ASSERT_EQ(runCli({"board", file, "2", "7"}).code, 0);
  EXPECT_NE(runCli({"show", file, "pairings"}).out.find("\n7      1   Aa (5 Kyu)"), std::string::npos);
  EXPECT_NE(runCli({"board", file, "2", "x"}).err.find("expects a board number"), std::string::npos);
  ASSERT_EQ(runCli({"board", file, "2", "none"}).code, 0);
  EXPECT_NE(runCli({"show", file, "pairings"}).out.find("\n1      1   Aa (5 Kyu)"), std::string::npos);
  r = runCli({"unpair", file, "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "deleted 1  #1 Aa (5 Kyu) - #2 Bb (5 Kyu)  0-1  H 2\xC2\xBD  forced\n");
  r = runCli({"show", file, "pairings"});
  EXPECT_NE(r.out.find("*** Free Players ***\nNo  Free player\n1   Aa (5 Kyu, 31)\n3   Cc (5 Kyu, 31)\n"
                       "2   Bb (5 Kyu, 30)\n"),
            std::string::npos)
      << r.out;
}

TEST(CliPairing, ACleanCheckSaysSoInOneLine) {
  std::string dir = scratchDir("cli_check_clean");
  std::string file = dir + "/t.tur";
  ASSERT_EQ(runCli({"new", file, "--rounds", "3"}).code, 0);
  for (const char* s : {"Aa", "Bb"}) {
    ASSERT_EQ(runCli({"add-player", file, "--surname", s, "--strength", "5k"}).code, 0);
  }
  struct Step {
    std::vector<std::string> before;  // a command run first, if any
    const char* what;
    const char* out;
  } steps[] = {
      {{}, "pairing", "there are no pairings in round 1\n"},
      {{"force", file, "1", "2"},
       "pairing",
       "no problem found in the pairing of round 1\nRound 1: 1 game; 0 across MMS groups; 0 same country; 0 same club; "
       "0 players two colours off; 0 repeats; BYE none; 0 unpaired.\n"},
      {{"result", file, "1", "1-0"}, "results", "every game of round 1 has a result\n"},
      {{"round", file, "2"}, "results", "every game of round 1 has a result; round 2 has no pairing yet\n"},
  };
  for (const Step& s : steps) {
    if (!s.before.empty()) {
      ASSERT_EQ(runCli(s.before).code, 0) << s.before[0];
    }
    CliRun r = runCli({"check", file, s.what});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, s.out) << s.what;
  }
}

TEST(CliPairing, AHandicapGivesBlackToTheWeakerPlayer) {
  std::string dir = scratchDir("cli_force_handicap");
  std::string file = dir + "/t.tur";
  ASSERT_EQ(runCli({"new", file}).code, 0);
  ASSERT_EQ(runCli({"add-player", file, "--surname", "Strong", "--strength", "5d"}).code, 0);
  ASSERT_EQ(runCli({"add-player", file, "--surname", "Weak", "--strength", "18k"}).code, 0);
  struct Case {
    std::vector<std::string> args;
    int code;
    const char* text;  // the pairing printed, or the refusal
  } cases[] = {
      {{"1", "2", "--handicap", "3"}, 0, "1  #2 Weak (18 Kyu) - #1 Strong (5 Dan)  ?-?  H 3  forced\n"},
      {{"2", "1", "--handicap", "3", "--no-auto-colour"},
       0,
       "1  #2 Weak (18 Kyu) - #1 Strong (5 Dan)  ?-?  H 3  forced\n"},
      {{"1", "2", "--handicap", "3", "--no-auto-colour"},
       1,
       "player Strong (#1) is the stronger player; in a handicap game the weaker (Weak (#2)) takes Black"},
      {{"1", "2", "--handicap", "0", "--no-auto-colour"}, 0, "1  #1 Strong (5 Dan) - #2 Weak (18 Kyu)  ?-?  forced\n"},
      {{"1", "BYE", "--handicap", "1"}, 1, "a game against the BYE takes no handicap"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"force", file};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliRun r = runCli(args);
    EXPECT_EQ(r.code, c.code) << c.args[0] << " " << c.args[1] << " " << c.args[3] << ": " << r.err;
    if (c.code == 0) {
      EXPECT_EQ(r.out, c.text);
      ASSERT_EQ(runCli({"unpair", file, "1"}).code, 0);
    } else {
      EXPECT_NE(r.err.find(c.text), std::string::npos) << r.err;
      EXPECT_EQ(load(file)->pairings.size(), 0u);
    }
  }
}

TEST(CliPairing, ResultsByBoardOrByWhoWonAndThePairingListShowsNumbers) {
  std::string dir = scratchDir("cli_results");
  std::string file = dir + "/t.tur";
  ASSERT_EQ(runCli({"new", file}).code, 0);
  struct Player {
    const char* surname;
    const char* firstName;
    const char* strength;
  } players[] = {{"Aa", "Al", "2d"}, {"Bb", "Bo", "1d"}, {"Kim", "Chul", "1k"}, {"Dd", "Di", "2k"}, {"Ee", "Ed", "3k"}};
  for (const Player& p : players) {
    std::vector<std::string> args{"add-player",   file,        "--surname",  p.surname,
                                  "--first-name", p.firstName, "--strength", p.strength};
    if (std::string(p.surname) == "Kim") args.push_back("--asian-name");
    ASSERT_EQ(runCli(args).code, 0);
  }
  // Board 1: #1 Black against #2; board 2: #4 Black against #3 (forced); #5 is left free.
  ASSERT_EQ(runCli({"force", file, "1", "2", "--no-auto-colour"}).code, 0);
  ASSERT_EQ(runCli({"force", file, "4", "3", "--no-auto-colour"}).code, 0);
  CliRun r = runCli({"show", file, "pairings"});
  EXPECT_EQ(r.out,
            "Pairing/Results of round 1\n"
            "*** Computer Pairings ***\n"
            "*** Forced Pairings ***\n"
            "Board  No  Black             No  White             Result  Handicap\n"
            "1      1   Al Aa (2 Dan)  -  2   Bo Bb (1 Dan)     ?-?\n"
            "2      4   Di Dd (2 Kyu)  -  3   Kim Chul (1 Kyu)  ?-?\n"
            "*** Free Players ***\n"
            "No  Free player\n"
            "5   Ed Ee (3 Kyu, 32)\n"
            "*** Not playing are ***\n");
  struct Case {
    std::vector<std::string> args;
    const char* row;  // the pairing as printed afterwards
  } cases[] = {
      {{"win", file, "2"}, "1  #1 Al Aa (2 Dan) - #2 Bo Bb (1 Dan)  0-1  forced\n"},
      {{"win", file, "1"}, "1  #1 Al Aa (2 Dan) - #2 Bo Bb (1 Dan)  1-0  forced\n"},
      {{"win", file, "3", "--no-game"}, "2  #4 Di Dd (2 Kyu) - #3 Kim Chul (1 Kyu)  0-1 (!)  forced\n"},
      {{"jigo", file, "3"}, "2  #4 Di Dd (2 Kyu) - #3 Kim Chul (1 Kyu)  jigo  forced\n"},
      {{"result", file, "--board", "2", "1-0"}, "2  #4 Di Dd (2 Kyu) - #3 Kim Chul (1 Kyu)  1-0  forced\n"},
      {{"result", file, "2", "?-?"}, "1  #1 Al Aa (2 Dan) - #2 Bo Bb (1 Dan)  ?-?  forced\n"},
  };
  for (const Case& c : cases) {
    r = runCli(c.args);
    EXPECT_EQ(r.code, 0) << c.args[0] << ": " << r.err;
    EXPECT_EQ(r.out, c.row) << c.args[0] << " " << c.args[2];
  }
  std::unique_ptr<Tournament> t = load(file);
  const TPlayer& dd = t->player(indexOfNumber(*t, 4));
  EXPECT_EQ(dd.games[0].flags & GameFlags::ResultMask, GameFlags::BlackWins) << "the result reaches the records";
  r = runCli({"result", file, "--board", "3", "1-0"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("there is no board 3 in round 1"), std::string::npos) << r.err;
  r = runCli({"win", file, "5"});
  EXPECT_NE(r.err.find("player Ed Ee (#5) has no pairing in round 1"), std::string::npos) << r.err;
}

// With the current round counted, a new game re-sorts the table: what force and pair print must still be about
// the players they paired or left free, and the BYE is no player to count.
TEST(CliPairing, WhatPairingPrintsFollowsTheResort) {
  std::string dir = scratchDir("cli_pair_resort");
  std::string four = dir + "/four.tur";
  ASSERT_EQ(runCli({"script", four, "-"},
                   "new\nset take-current-round=yes\nadd-player --surname Aa --strength 5k\n"
                   "add-player --surname Bb --strength 5k\nadd-player --surname Cc --strength 5k\n"
                   "add-player --surname Dd --strength 5k\n")
                .code,
            0);
  CliRun r = runCli({"force", four, "3", "4"});  // the open game puts Cc and Dd ahead of Aa and Bb
  EXPECT_EQ(r.out, "1  #3 Cc (5 Kyu) - #4 Dd (5 Kyu)  ?-?  forced\n") << r.err;

  // Every game is a jigo; Ee and Ff (weaker, so that Aa and Bb lead on SOS) sit out from round 3 on. In round
  // 4 the only new game is Cc against Dd: Aa and Bb, who met, are left free and fall behind Cc and Dd.
  std::string six = dir + "/six.tur";
  std::string script = "new\nset take-current-round=yes\n";
  for (const char* s : {"Aa 5k", "Bb 5k", "Cc 5k", "Dd 5k", "Ee 10k", "Ff 10k"}) {
    std::string player(s);
    script += "add-player --surname " + player.substr(0, 2) + " --strength " + player.substr(3) + "\n";
  }
  script +=
      "absent 5 3 4 5\nabsent 6 3 4 5\n"
      "force 1 2 --handicap even\njigo 1\nforce 3 5 --handicap even\njigo 3\nforce 4 6 --handicap even\njigo 4\n"
      "round 2\nforce 1 4\njigo 1\nforce 2 3\njigo 2\nforce 5 6\njigo 5\n"
      "round 3\nforce 1 3\njigo 1\nforce 2 4\njigo 2\nround 4\n";
  r = runCli({"script", six, "-"}, script);
  ASSERT_EQ(r.code, 0) << r.err;
  r = runCli({"pair", six, "--seed", "1"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("2 players could not be paired and stay free\nThese players were left unpaired:\n"),
            std::string::npos)
      << r.out;
  const std::size_t named = r.out.find("left unpaired:\n");
  ASSERT_NE(named, std::string::npos);
  const std::string names = r.out.substr(named, r.out.find("\n\n", named) - named);
  EXPECT_NE(names.find("Aa (5k)"), std::string::npos) << names;
  EXPECT_NE(names.find("Bb (5k)"), std::string::npos) << names;

  // Three players who met and all had the BYE: three are left free, not four with the BYE.
  std::string three = dir + "/three.tur";
  ASSERT_EQ(runCli({"script", three, "-"},
                   "new\nadd-player --surname Aa --strength 5k\nadd-player --surname Bb --strength 5k\n"
                   "add-player --surname Cc --strength 5k\nforce 1 2\nforce 3 BYE\nround 2\nforce 1 3\n"
                   "force 2 BYE\nround 3\nforce 2 3\nforce 1 BYE\nround 4\n")
                .code,
            0);
  r = runCli({"pair", three, "--seed", "1"});
  EXPECT_NE(r.out.find("\n3 players could not be paired and stay free\n"), std::string::npos) << r.out;
}

TEST(CliViews, PairingRowsLabelBoardsAsThePairingView) {
  // A board that is not a positive number (an old file's wrapped board) gets a display number like an
  // unnumbered one, after the highest board.
  Tournament t;
  t.startNew(0, "Labels", "", 3);
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
    auto p = std::make_unique<TPlayer>(name, "", Strength{5}, int16_t{1}, int16_t{1});
    ASSERT_GE(t.addPlayer(p), 0);
  }
  t.pairings = {
      {0, 1, GameFlags::NoResult, 0, -3}, {2, 3, GameFlags::NoResult, 0, 0}, {4, 5, GameFlags::NoResult, 0, 7}};
  EXPECT_EQ(cli::pairingRowText(t, 0).substr(0, 3), "8  ");
  EXPECT_EQ(cli::pairingRowText(t, 1).substr(0, 3), "9  ");
  EXPECT_EQ(cli::pairingRowText(t, 2).substr(0, 3), "7  ");
}

}  // namespace
}  // namespace talvoren::test
