#pragma once
// The standings as a CSV table for a spreadsheet: UTF-8 without a byte-order mark, commas, CR LF, a header row
// and one row per player in placement order.
//
// Columns: Pos (the row's position, which the round fields name), Place (tied players share the place of the
// first of them), No. (the player's number), Surname, First name, Strength, Country, Club, MMS, one column per
// round 1 … current round ("R1", …) with the round field of the rating list ("12+/w3", "0+" bye, "0=" not
// playing, "?" unpaired), Points, then one column per tie-break of the placement criteria (SOS, SOSOS, SODOS,
// CUSS, SOS+2W). Scores are decimal numbers ("12.5", "-0.25") so that a spreadsheet can sort them.
// A field holding a comma, a quote or a line break is quoted, its quotes doubled.

#include <string>
#include <vector>

#include "model/tournament.h"
#include "platform/messages.h"

namespace talvoren {

/// The rows, without line ends.
std::vector<std::string> standingsCsvLines(const Tournament& t);

/// Writes the rows to `path` as the text exports write theirs (safely, the same messages).
bool exportStandingsCsv(const Tournament& t, const std::string& path, MessageSink& messages,
                        std::string* reason = nullptr);

/// A quarter-point score as a decimal number: 50 → "12.5", -1 → "-0.25", 0 → "0".
std::string decimalScore(int32_t quarterPoints);

}  // namespace talvoren
