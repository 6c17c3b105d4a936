#include "dialogs/print_copies_form.h"

#include <algorithm>

#include "model/text.h"

namespace talvoren {

namespace {

// The common part of both dialogs' OK: answers the copies when they are in range, 0 otherwise.
int checkedCopies(const std::string& text, MessageSink& messages) {
  int copies = parseCopies(text);
  if (copies < MinCopies || copies > MaxCopies) {
    messages.show(CopiesRangeMessage, "Huh?", Buttons::Ok);
    return 0;
  }
  return copies;
}

CopiesOutcome afterPrint(PrintResult r, MessageSink& messages) {
  if (r == PrintResult::Printed) return CopiesOutcome::Close;
  if (r == PrintResult::Failed) messages.show(PrinterDriverProblemMessage, "My error (?)", Buttons::Ok);
  return CopiesOutcome::StayOpen;
}

}  // namespace

int parseCopies(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) v = std::min(v * 10 + (text[i] - '0'), 100000L);
  return static_cast<int>(negative ? -v : v);
}

PrintWalllistForm::PrintWalllistForm(Tournament& t)
    : m_t(t), m_country(t.walllistShowsCountry == 1), m_club(t.walllistShowsCountry != 1) {}

void PrintWalllistForm::setCopiesText(std::string_view text) { m_copies = capped(text, CopiesFieldSize); }

void PrintWalllistForm::clickPrintCountry() {
  m_country = !m_country;
  if (m_country) m_club = false;
}

void PrintWalllistForm::clickPrintClub() {
  m_club = !m_club;
  if (m_club) m_country = false;
}

CopiesOutcome PrintWalllistForm::ok(MessageSink& messages, const std::function<PrintResult(int)>& print) {
  int copies = checkedCopies(m_copies, messages);
  if (copies == 0) return CopiesOutcome::StayOpen;
  m_t.walllistShowsCountry = m_country ? 1 : 0;
  return afterPrint(print(copies), messages);
}

PrintPairingForm::PrintPairingForm(Tournament& t) : m_t(t), m_notPlaying(t.pairingPrintOption != 0) {}

void PrintPairingForm::setCopiesText(std::string_view text) { m_copies = capped(text, CopiesFieldSize); }

CopiesOutcome PrintPairingForm::ok(MessageSink& messages, const std::function<PrintResult(int)>& print) {
  int copies = checkedCopies(m_copies, messages);
  if (copies == 0) return CopiesOutcome::StayOpen;
  m_t.pairingPrintOption = m_notPlaying ? 1 : 0;
  return afterPrint(print(copies), messages);
}

}  // namespace talvoren
