// Feeds arbitrary bytes to the tournament-file reader. Any crash, hang or sanitizer report is a fault;
// so is a document that is accepted but does not survive its own save: writing it, reading that back and
// writing again must give the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/tournament_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace talvoren;
  QuietMessages messages;
  FontPair fonts;
  auto t = readTournamentBytes(std::string_view(reinterpret_cast<const char*>(data), size), fonts, messages);
  if (!t) return 0;
  const std::string once = writeTournamentBytes(*t, fonts);
  FontPair fontsAgain;
  auto again = readTournamentBytes(once, fontsAgain, messages);
  if (!again || writeTournamentBytes(*again, fontsAgain) != once) std::abort();
  return 0;
}
