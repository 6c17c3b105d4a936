#pragma once

// Converts a tournament in the results format of the European Go Database (tests/data/egc2013.h9) into a
// talvoren-cli script that replays it: the players, then per round the absent players, every game as a forced
// pairing with its colours, handicap and result, and the byes.

#include <string>
#include <vector>

namespace talvoren::test {

/// One round entry of a player line.
struct EgdGame {
  int opponent = 0;          // row number of the opponent (1-based), 0 for none/bye
  char result = '-';         // '+', '-', '='
  bool withoutGame = false;  // '!' in place of '/'
  char colour = '?';         // 'w', 'b' or '?'
  int handicap = 0;          // stones
};

struct EgdPlayer {
  std::string surname;
  std::string firstName;
  std::string grade;  // "7D", "14K"
  std::string country;
  std::string club;
  std::vector<EgdGame> rounds;
};

/// Parses the player lines (comments skipped). Answers false with `problem` for a line it cannot read.
bool parseEgdResults(const std::string& text, std::vector<EgdPlayer>& players, std::string& problem);

/// Wins in quarter points after all rounds, as the file implies: 4 per won game or bye, 2 per jigo.
int egdWins(const EgdPlayer& p);

/// The players as an import list (one "surname | first name | grade | club | country | | f" line each, CR LF), in
/// row order, so that the imported player numbers are the row numbers.
std::string egdImportList(const std::vector<EgdPlayer>& players);

/// The replay script (for `talvoren-cli script FILE -`): new, the bars, the import of `importListPath` (written
/// from egdImportList), then every round: absent players, forced pairings with colours, handicap and result, byes.
/// Ends in the last round with it counted in the scores.
std::string egdReplayScript(const std::vector<EgdPlayer>& players, int rounds, const std::string& importListPath);

}  // namespace talvoren::test
