#pragma once
// A strict reader of the European Go Database's results format, to hold an exported file against what the
// format demands: ASCII only; the header items CL, EV, PC, DT, HA, KM, TM, CM once each and well formed; every
// player line "place names grade country club [PIN] scores… rounds…" with places 1, 2, 3, … in line order; the
// same number of rounds on every line; and every game seen from both sides, with opposite results and colours
// and the same handicap.

#include <string>
#include <string_view>
#include <vector>

namespace talvoren::test {

struct EgdRound {
  int opponent = 0;    // row number, 0 for 0+, 0-, 0=
  char result = '?';   // '+', '-', '='
  char separator = 0;  // '/' a game, '!' a result without a game, 0 for a round without opponent
  char colour = 0;     // 'b', 'w'
  int handicap = 0;
};

struct EgdRow {
  int place = 0;
  std::string surname, givenName, grade, country, club, pin;
  std::vector<std::string> scores;  // MMS and the tie-breaks as written
  std::vector<EgdRound> rounds;
};

struct EgdCheck {
  std::vector<std::string> problems;  // empty: the file is sound
  std::vector<EgdRow> rows;
  std::vector<std::pair<std::string, std::string>> header;  // ("CL", "A"), …
  std::string headerValue(const std::string& key) const;
};

/// Checks a whole file. `crlf`: every line must end with CR LF (as the program writes text files).
EgdCheck checkEgdResults(std::string_view text, bool crlf = true);

}  // namespace talvoren::test
