#pragma once
// The rules of the two copies dialogs, "Print walllist" and "Print pairing".
//
// Entry points: PrintWalllistForm, PrintPairingForm, parseCopies, CopiesRangeMessage.

#include <functional>
#include <string>
#include <string_view>

#include "model/tournament.h"
#include "platform/messages.h"
#include "reports/print_job.h"

namespace talvoren {

inline constexpr int MinCopies = 1;
inline constexpr int MaxCopies = 25;
inline constexpr std::size_t CopiesFieldSize = 9;
inline constexpr const char* CopiesRangeMessage = "The number of copies must be within the range of 1 to 25.";
inline constexpr const char* PrinterDriverProblemMessage = "Sorry, there is a problem with the printer driver.";

/// The copies field as a number: leading blanks and a sign allowed, reading stops at the first non-digit;
/// 0 without a leading number.
int parseCopies(std::string_view text);

/// What the dialog does after "OK".
enum class CopiesOutcome { Close, StayOpen };

/// "Print walllist": copies, and "print country" / "print club" (one choice of two).
class PrintWalllistForm {
 public:
  explicit PrintWalllistForm(Tournament& t);

  const std::string& copiesText() const { return m_copies; }
  /// The field keeps at most 9 characters.
  void setCopiesText(std::string_view text);
  bool printCountry() const { return m_country; }
  bool printClub() const { return m_club; }
  /// Toggles the box; checking it unchecks the other.
  void clickPrintCountry();
  void clickPrintClub();

  /// "OK": a number of copies outside 1 … 25 shows "The number of copies must be within the range of 1 to
  /// 25." ("Huh?") and the dialog stays open. Otherwise walllistShowsCountry follows "print country" and
  /// `print(copies)` runs; a failure shows "Sorry, there is a problem with the printer driver."
  /// ("My error (?)") and the dialog stays open (a page too small has shown its own message and also
  /// keeps it open).
  CopiesOutcome ok(MessageSink& messages, const std::function<PrintResult(int copies)>& print);

 private:
  Tournament& m_t;
  std::string m_copies = "1";
  bool m_country;
  bool m_club;
};

/// "Print pairing": copies and "include list of not-playing players".
class PrintPairingForm {
 public:
  explicit PrintPairingForm(Tournament& t);

  const std::string& copiesText() const { return m_copies; }
  void setCopiesText(std::string_view text);
  bool includeNotPlaying() const { return m_notPlaying; }
  void clickIncludeNotPlaying() { m_notPlaying = !m_notPlaying; }

  /// "OK": the same checks and messages as the walllist's; on a valid number pairingPrintOption follows
  /// the box before `print(copies)` runs.
  CopiesOutcome ok(MessageSink& messages, const std::function<PrintResult(int copies)>& print);

 private:
  Tournament& m_t;
  std::string m_copies = "1";
  bool m_notPlaying;
};

}  // namespace talvoren
