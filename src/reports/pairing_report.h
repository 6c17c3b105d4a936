#pragma once

// What a pairing run gave up, shown after every run and by "check pairing": players paired across MMS groups
// (with the difference), games of one country or one club, colour imbalances of two or more, repeated games, the
// BYE and why that player, and the players left unpaired; with a one-line summary. Texts are in the document's
// character set (Windows-1252).

#include <string>
#include <vector>

#include "model/tournament.h"

namespace talvoren {

class RoundBeforeRun;

struct PairingReport {
  struct Float {
    int high = -1, low = -1;  // document indices: the player drawn down, the player drawn up
    int difference = 0;       // MMS before the round, quarter points
  };
  struct Imbalance {
    int player = -1;
    int black = 0, white = 0;  // even games with each colour, this round's included
  };
  int round = 0;
  int games = 0;                                 // pairings between two players
  std::vector<Float> floats;                     // in pairing-list order
  std::vector<std::pair<int, int>> sameCountry;  // the two players of each such game
  std::vector<std::pair<int, int>> sameClub;
  std::vector<std::pair<int, int>> repeats;  // a game of two who met before (or a second BYE: second −1)
  std::vector<Imbalance> imbalances;         // players of the round, in placement order
  int bye = -2;                              // the player with the BYE, −2 none
  std::vector<int> unpaired;                 // free players of the round
  std::string proof;                         // the certificate's verdict on the run's pairing ("" unknown)
  std::vector<std::string> byeLines;         // why the BYE went where it did: its terms and the next-best
};

/// The report of the current round's pairing. With `round` (the round as its run saw it), the BYE's cost terms,
/// the cheapest other BYE receivers (`byeAlternatives`, solved again) and the certificate's verdict are added.
PairingReport makePairingReport(const Tournament& t, const RoundBeforeRun* round = nullptr, int byeAlternatives = 3);

/// "Round 6: 297 games; 14 across MMS groups (largest 1 point); 3 same country; 1 same club; 5 colours two off;
/// 0 repeats; BYE Xyz; 0 unpaired; proven optimal."
std::string pairingSummaryLine(const Tournament& t, const PairingReport& r);

/// The whole report, the summary first, one section per kind.
std::vector<std::string> pairingReportLines(const Tournament& t, const PairingReport& r);

}  // namespace talvoren
