#pragma once
// "EGD results file": the header of the European Go Database's results file, edited before the export and
// kept in the tournament (its file's extension block).

#include <string>
#include <string_view>

#include "model/tournament.h"
#include "reports/egd_export.h"

namespace talvoren {

/// Splits "PL, Olsztyn" (or "PL,Olsztyn") into country code and town; text without a comma is the town alone.
void splitEgdPlace(std::string_view text, std::string& country, std::string& city);
/// Splits "2013-07-27,2013-08-10" (or one date) into first and last date.
void splitEgdDates(std::string_view text, std::string& first, std::string& last);

/// The dialog's state: one edit field per header item, taken from the tournament (the event proposes the title
/// when it is empty) and written back by OK only when every rule holds.
class EgdHeaderForm {
 public:
  explicit EgdHeaderForm(Tournament& t);

  static constexpr const char* Caption = "EGD results file";
  /// Longest text of a field.
  static constexpr std::size_t FieldSize = 100;

  /// The working copy the dialog's fields show and edit (Windows-1252 texts).
  EgdHeader header;

  /// OK: upper-cases class and country, trims blanks, checks; stores into the tournament and answers "" when
  /// sound, else answers the message and leaves the tournament as it was.
  std::string ok();

 private:
  Tournament& m_t;
};

}  // namespace talvoren
