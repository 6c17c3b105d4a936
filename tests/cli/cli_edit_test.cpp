// The commands that change a player's data, the super-bar members, the unwanted pairings and the winners settings:
// each change is what the file holds afterwards, a refused one leaves the file as it was, undo takes it back.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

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

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

const TPlayer& numbered(const Tournament& t, int number) {
  for (int i = 0; i < t.playerCount(); ++i) {
    if (t.player(i).number == number) return t.player(i);
  }
  ADD_FAILURE() << "no player " << number;
  return t.player(0);
}

/// Four players (numbers 1 … 4: Kato 3d, Lee 5k, Wong 10k, Sato 2d) with the upper bar at 2d.
std::string fixture(const std::string& name) {
  std::string file = scratchDir(name) + "/t.tur";
  EXPECT_EQ(runCli({"new", file, "--rounds", "4"}).code, 0);
  const char* players[][2] = {{"Kato", "3d"}, {"Lee", "5k"}, {"Wong", "10k"}, {"Sato", "2d"}};
  for (const auto& p : players) EXPECT_EQ(runCli({"add-player", file, "--surname", p[0], "--strength", p[1]}).code, 0);
  EXPECT_EQ(runCli({"set", file, "upper-bar=2d"}).code, 0);
  return file;
}

struct Refusal {
  std::vector<std::string> args;  // after the command and FILE
  std::string message;
};

/// Every refusal names its problem and leaves the file byte for byte as it was.
void expectRefused(const std::string& command, const std::string& file, const std::vector<Refusal>& cases) {
  const std::string before = bytesOf(file);
  for (const Refusal& c : cases) {
    std::vector<std::string> args{command, file};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CliRun r = runCli(args);
    std::string line = command;
    for (const std::string& w : c.args) line += " " + w;
    EXPECT_NE(r.code, 0) << line;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << line << ": " << r.err;
    EXPECT_TRUE(bytesOf(file) == before) << line << ": the file changed";
  }
}

TEST(CliEdit, ChangePlayerKeepsWhatIsNotGivenAndChecksAsTheDialog) {
  std::string file = fixture("cli_change_player");
  CliRun r = runCli({"change-player", file, "2", "--surname", "Lee-Park", "--strength", "4d", "--country", "Korea",
                     "--club", "Seoul", "--rating", "2050", "--joker", "on"});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(runCli({"change-player", file, "3", "--smms", "31.5"}).code, 0);
  ASSERT_EQ(runCli({"change-player", file, "2", "--first-name", "Min \xC3\xA9"}).code, 0);
  std::unique_ptr<Tournament> t = load(file);
  ASSERT_TRUE(t);
  const TPlayer& lee = numbered(*t, 2);
  EXPECT_EQ(lee.surname, "Lee-Park");
  EXPECT_EQ(lee.firstName, "Min \xE9");
  EXPECT_EQ(lee.strength, parseStrength("4d"));
  EXPECT_EQ(t->countryName(lee.country), "Korea");  // new country and club join the lists
  EXPECT_EQ(t->clubName(lee.club), "Seoul");
  EXPECT_EQ(lee.rating, 2050);
  EXPECT_TRUE(lee.hasFlag(PlayerFlags::Joker));
  EXPECT_TRUE(lee.hasFlag(PlayerFlags::TopBarGroup));  // 4d is above the upper bar now
  EXPECT_NE(runCli({"show", file, "players"}).out.find("Lee-Park"), std::string::npos);
  const TPlayer& wong = numbered(*t, 3);
  EXPECT_EQ(wong.smms, 126);  // fixed at 31.5 points, whatever his 10k says
  EXPECT_TRUE(wong.hasFlag(PlayerFlags::SmmsFixed));

  expectRefused("change-player", file,
                {{{"2", "--strength", "strong"}, "Strength is not valid"},
                 {{"2", "--rating", "-5"}, "--rating expects a number from 0 to 32767"},
                 {{"2", "--surname", ""}, "--surname cannot be empty"},
                 {{"2", "--joker", "maybe"}, "--joker expects on or off"},
                 {{"2", "--smms", "-3"}, "--smms expects a start score in points"},
                 {{"2"}, "nothing to change"},
                 {{"9", "--surname", "X"}, "no player with number 9"}});

  ASSERT_EQ(runCli({"undo", file}).code, 0);
  EXPECT_EQ(numbered(*load(file), 2).firstName, "");
  EXPECT_EQ(numbered(*load(file), 2).surname, "Lee-Park");
}

TEST(CliEdit, SuperBarTakesOnlyTopBarPlayers) {
  std::string file = fixture("cli_super_bar");
  ASSERT_EQ(runCli({"super-bar", file, "add", "1", "4"}).code, 0) << runCli({"show", file, "players"}).out;
  ASSERT_EQ(runCli({"super-bar", file, "remove", "4"}).code, 0);
  std::unique_ptr<Tournament> t = load(file);
  ASSERT_TRUE(t);
  EXPECT_TRUE(numbered(*t, 1).hasFlag(PlayerFlags::SuperBar));
  EXPECT_FALSE(numbered(*t, 4).hasFlag(PlayerFlags::SuperBar));
  EXPECT_GT(numbered(*t, 1).smms, numbered(*t, 4).smms);  // the member starts above the bar
  EXPECT_NE(runCli({"show", file, "players"}).out.find("super-bar"), std::string::npos);

  // Lee (5k) is below the bar: the whole command is refused, Sato is not added either.
  expectRefused("super-bar", file,
                {{{"add", "4", "2"}, "Lee (#2) is not in the top-bar group"},
                 {{"join", "4"}, "expects add or remove"},
                 {{"add", "x"}, "\"x\" is not a player number"}});
  ASSERT_EQ(runCli({"undo", file}).code, 0);
  EXPECT_TRUE(numbered(*load(file), 4).hasFlag(PlayerFlags::SuperBar));
}

TEST(CliEdit, UnwantedPairingsAddForbidRemoveAndList) {
  std::string file = fixture("cli_unwanted");
  ASSERT_EQ(runCli({"unwanted", file, "add", "1", "2"}).code, 0);
  ASSERT_EQ(runCli({"unwanted", file, "add", "3", "4", "--forbidden"}).code, 0);
  ASSERT_EQ(runCli({"unwanted", file, "forbidden", "2", "1"}).code, 0);  // either order names the pair
  ASSERT_EQ(runCli({"unwanted", file, "unforbidden", "4", "3"}).code, 0);
  ASSERT_EQ(runCli({"unwanted", file, "add", "1", "3"}).code, 0);
  ASSERT_EQ(runCli({"unwanted", file, "remove", "3", "1"}).code, 0);
  std::unique_ptr<Tournament> t = load(file);
  ASSERT_TRUE(t);
  ASSERT_EQ(t->unwanted.size(), 2u);
  EXPECT_EQ(t->unwanted[0].forbidden, 1);
  EXPECT_EQ(t->unwanted[1].forbidden, 0);
  CliRun list = runCli({"show", file, "unwanted"});
  EXPECT_EQ(list.out,
            "Number  Name           Number  Name          Kind\n"
            "1       Kato (3 Dan)   2       Lee (5 Kyu)   forbidden\n"
            "3       Wong (10 Kyu)  4       Sato (2 Dan)  unwanted\n")
      << list.out;
  EXPECT_EQ(runCli({"unwanted", file, "list"}).out, list.out);

  expectRefused("unwanted", file,
                {{{"add", "2", "1"}, "There allready exists an unwanted pairing with these two players."},
                 {{"add", "2", "2"}, "cannot be paired with himself"},
                 {{"remove", "1", "3"}, "there is no unwanted pairing of Kato (#1) and Wong (#3)"},
                 {{"add", "1"}, "add needs two players"},
                 {{"remove", "1", "2", "--forbidden"}, "--forbidden belongs to add only"}});
  ASSERT_EQ(runCli({"undo", file}).code, 0);
  EXPECT_EQ(load(file)->unwanted.size(), 3u);
}

TEST(CliEdit, WinnersSettingsAndGroups) {
  std::string file = fixture("cli_winners");
  // In round 1 at most one win counts.
  expectRefused("winners", file, {{{"--min-wins", "1.5"}, "--min-wins expects wins from 0 to 1 in half wins"}});
  ASSERT_EQ(runCli({"round", file, "4"}).code, 0);
  CliRun r = runCli({"winners", file, "--places", "3", "--min-wins", "1.5", "--no-names-twice", "off"});
  ASSERT_EQ(r.code, 0) << r.err;
  r = runCli({"winner-group", file, "add", "--from", "2d", "--to", "10k", "--places", "2"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "1\n");
  ASSERT_EQ(runCli({"winner-group", file, "add"}).code, 0);
  ASSERT_EQ(runCli({"winner-group", file, "change", "2", "--from", "5k", "--criteria", "mms,sodos"}).code, 0);
  std::unique_ptr<Tournament> t = load(file);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->winnersPlaces, 3);
  EXPECT_EQ(t->winnersMinWins, 3);
  EXPECT_EQ(t->winnersNoNamesTwice, 0);
  ASSERT_EQ(t->winnerGroups.size(), 2u);
  EXPECT_EQ(t->winnerGroups.front().strongest, parseStrength("2d"));
  EXPECT_EQ(t->winnerGroups.front().weakest, parseStrength("10k"));
  EXPECT_EQ(t->winnerGroups.front().places, 2);
  EXPECT_EQ(t->winnerGroups.back().strongest, parseStrength("5k"));
  EXPECT_EQ(t->winnerGroups.back().places, 3);
  EXPECT_EQ(t->winnerGroups.back().criteria, (std::array<int16_t, MaxCriteria>{CritMms, CritSodos}));
  EXPECT_EQ(t->winnerGroups.front().criteria, WinnerGroup{}.criteria);
  r = runCli({"winners", file});
  EXPECT_NE(r.out.find("Places up to: 3\nWinners with at least #wins: 1\xC2\xBD\nNo names twice: off\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("2      5 Kyu to 35 Kyu  3       mms,sodos\n"), std::string::npos) << r.out;

  expectRefused("winners", file,
                {{{"--places", "5"}, "--places expects a number from 1 to 4"},
                 {{"--min-wins", "9"}, "--min-wins expects wins from 0 to 4"},
                 {{"--auto", "--places", "2"}, "exclude each other"}});
  expectRefused("winner-group", file,
                {{{"change", "3"}, "\"3\" is not a winner group (1 to 2"},
                 {{"change", "1", "--from", "10k", "--to", "2d"}, "--from must not be weaker than --to"},
                 {{"add", "--places", "21"}, "--places expects a number from 1 to 20"},
                 {{"add", "--to", "weak"}, "--to expects a strength"},
                 {{"change", "2", "--criteria", "mms,luck"}, "--criteria: unknown criterion \"luck\""}});

  ASSERT_EQ(runCli({"winner-group", file, "remove", "1"}).code, 0);
  ASSERT_EQ(runCli({"winners", file, "--auto"}).code, 0);
  t = load(file);
  EXPECT_EQ(t->winnersPlaces, -1);
  EXPECT_EQ(t->winnersMinWins, -1);
  ASSERT_EQ(t->winnerGroups.size(), 1u);
  EXPECT_EQ(t->winnerGroups.front().strongest, parseStrength("5k"));
  ASSERT_EQ(runCli({"undo", file}).code, 0);
  EXPECT_EQ(load(file)->winnersPlaces, 3);
}

}  // namespace
}  // namespace talvoren::test
