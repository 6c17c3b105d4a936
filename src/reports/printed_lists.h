#pragma once
// The printed lists: walllist, pairing list of the current round, control list of all players and the
// check card of one player, laid out as pages of text lines with tab stops.
//
// Entry points:
//   printWalllist(t, target, copies)        printPairingList(t, target, copies)
//   printControlList(t, target)             printCheckcard(t, player, target)
//   pairingLine(t, k, counter)              one line of the pairing list (also the pairing export's line)
//   pairingName(p)                          a player's name as the pairing list shows it (at most 22)
//   walllistDocumentName(t) and friends     the document names the print jobs get
//
// Every printout measures its page first: fewer than 7 lines per page shows "Paper to small!" ("Your Error")
// and prints nothing. Device failures answer PrintResult::Failed; board numbers given by a pairing list
// stay in the tournament.

#include <string>
#include <vector>

#include "model/tournament.h"
#include "reports/print_job.h"

namespace talvoren {

/// Fewest lines per page a printout accepts.
inline constexpr int MinLinesPerPage = 7;

/// Pairing-form name: Asian names "surname first" cut to 22; otherwise an abbreviated first name before
/// the surname when both fit ("Hans Meier", "Chris. Abcdefghijklmno"); the surname alone from 20 characters on
/// or without a first name.
std::string pairingName(const TPlayer& p);

/// Pairing line of entry k (−1 = the header): board, black, "-", white, result, handicap, tab-separated.
/// An entry without a board gets `counter` as its board (stored in the pairing and both players' records);
/// `counter` then becomes the board + 1.
std::string pairingLine(Tournament& t, int k, int& counter);

/// "Talvoren: <title>, Round <n>".
std::string walllistDocumentName(const Tournament& t);

/// Prints the walllist `copies` times (each copy from a new page).
PrintResult printWalllist(Tournament& t, const PrintTarget& target, int copies);
/// Prints the pairing list of the current round `copies` times, numbering unnumbered boards; with
/// pairingPrintOption the not-playing players follow.
PrintResult printPairingList(Tournament& t, const PrintTarget& target, int copies);
/// Prints the registration list of all players in name order; the table is back in its order afterwards.
PrintResult printControlList(Tournament& t, const PrintTarget& target);
/// Prints the check card of player `player`.
PrintResult printCheckcard(const Tournament& t, int player, const PrintTarget& target);

/// Shared start of every printout: BeginPrintJob fitted to `need`, then the "Paper to small!" check (fewer
/// than 7 lines a page, or wider than the page even in landscape at 6 points; shown on `messages`, the job
/// aborted). Answers Printed when the job runs.
PrintResult beginCheckedPrintJob(PrintJob& job, const PrintTarget& target, const std::string& documentName,
                                 const WidthNeed& need);

/// Tab stops of the printed walllist and winners list in character units: 5, 29, 34, 40, 46, then 6 further
/// for each round column of the rows (every round of the tournament), one 5 further, and one 9 further for
/// each criteria column there can be.
std::vector<int> walllistPrintTabStops(const Tournament& t);

}  // namespace talvoren
