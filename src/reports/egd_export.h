#pragma once
// The results file of the European Go Database (EGD): the header lines "; CL[...]" … "; CM[...]", then one
// line per player who took part in at least one counted round, in place order:
//
//   place  Surname Given_Name  grade  country  club  [PIN]  MMS  tie-breaks…  one entry per counted round
//
// Multi-word name parts are joined with "_"; names and texts are in their nearest ASCII letters. Grades are
// "10k", "3d" (weaker than 30k: "30k"), a professional's "3p" while his grade code is 7 dan; the country is a two-letter code ("UK" for Great Britain), the club at
// most four characters ("xxx" for none). Scores are whole points with "?" for a half. A round entry is
// "<place><+|-|=>/<b|w><stones>" ("!" instead of "/" for a result without a game), "0+" a bye, "0-" a round
// without game and points, "0=" a round not played with half a point.
//
// Entry points: egdResultsLines(t) builds the lines or says why it cannot; exportEgdResults writes them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/tournament.h"
#include "platform/messages.h"

namespace talvoren {

/// The lines of the file, or the reason (for the director) why the tournament cannot be written yet.
struct EgdResults {
  std::vector<std::string> lines;
  std::string problem;  // empty when `lines` is the file
};

/// Builds the file from the recomputed tournament: header from t.egd (the event defaults to the title).
EgdResults egdResultsLines(const Tournament& t);

/// Writes the file (CR LF lines, safely replacing `path`). A tournament that cannot be written shows its
/// problem captioned "Your Error"; a file that cannot be written shows the exports' messages (the system's
/// reason in `reason` when given). False then.
bool exportEgdResults(const Tournament& t, const std::string& path, MessageSink& messages,
                      std::string* reason = nullptr);

/// The first rule an EGD header breaks, as the message for the director (captioned "Your Error"); empty when it
/// is sound. The class is one of A, B, C, D; the first date is a calendar date "YYYY-MM-DD", the last date one
/// too and not before it (or empty: a one-day event); the place's country a two-letter code or empty; komi a
/// number ("6.5", "-5.5", "0") or empty.
std::string egdHeaderProblem(const EgdHeader& h);

/// Whether `text` is a calendar date written YYYY-MM-DD (1900 … 2999).
bool isIsoDate(std::string_view text);

/// "10k", "1k", "1d", "7d"; weaker than 30k gives "30k".
std::string egdGrade(Strength s);

/// The EGD's two-letter code of a country as the country list names it: a two-letter name in capitals
/// ("gb" and "GB" give "UK"), an English (or the country's own) name of a country ("Germany" gives "DE");
/// nullopt for a name it does not know.
std::optional<std::string> egdCountryCode(std::string_view countryName);

/// A name part for the file: nearest ASCII, blanks and underscores between words turned into one "_".
std::string egdNameField(std::string_view cp1252);

}  // namespace talvoren
