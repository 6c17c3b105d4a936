// Golden files of the printouts of the small tournament, as the recording device saw them: one block per
// page, each text with its position, tabs shown as "\t", tab stops per tabbed line.

#include <gtest/gtest.h>

#include "golden.h"
#include "report_fixture.h"
#include "reports/printed_lists.h"
#include "reports/winners.h"
#include "support/recording_print_device.h"
#include "support/scripted_messages.h"

namespace talvoren {
namespace {

std::string rendered(const RecordingPrintDevice& d) {
  std::vector<std::string> lines{"document: " + d.documentName()};
  int n = 0;
  for (const RecordedPage& p : d.printedPages()) {
    lines.push_back("--- page " + std::to_string(++n));
    for (const RecordedText& t : p.texts) {
      std::string line = "y=" + std::to_string(t.y) + " x=" + std::to_string(t.x) + (t.tabbed ? " tabbed" : "") + " |";
      for (char c : t.text) line += c == '\t' ? std::string("\\t") : std::string(1, c);
      lines.push_back(line);
    }
  }
  return test::withCrLf(lines);
}

struct Printing {
  RecordingPrintDevice device;
  ScriptedMessages messages;
  PrintTarget target{device, {"Recorder", "REC", "LPT1:"}, defaultPrinterFont(), messages};
  // A page wide enough for every list in portrait at 10 points.
  explicit Printing(int height) {
    device.printableHeight = height;
    device.printableWidth = 1500;
  }
};

TEST(PrintedGolden, SpringCup) {
  auto t = test::springCup();
  t->pairingPrintOption = 1;
  WinnerGroup kyu;
  kyu.strongest = 1;
  kyu.weakest = 12;
  kyu.places = 2;
  t->addWinnerGroup(kyu);

  Printing walllist(220);  // 9 lines a page: two pages
  ASSERT_EQ(printWalllist(*t, walllist.target, 1), PrintResult::Printed);
  EXPECT_TRUE(test::matchesGolden(rendered(walllist.device), "spring_print_walllist.txt"));

  Printing pairings(1000);
  ASSERT_EQ(printPairingList(*t, pairings.target, 1), PrintResult::Printed);
  EXPECT_TRUE(test::matchesGolden(rendered(pairings.device), "spring_print_pairings.txt"));

  Printing control(1000);
  ASSERT_EQ(printControlList(*t, control.target), PrintResult::Printed);
  EXPECT_TRUE(test::matchesGolden(rendered(control.device), "spring_print_controllist.txt"));

  Printing card(1000);
  ASSERT_EQ(printCheckcard(*t, test::indexOf(*t, "Tanaka"), card.target), PrintResult::Printed);
  EXPECT_TRUE(test::matchesGolden(rendered(card.device), "spring_print_checkcard.txt"));

  Printing winners(260);  // 11 lines a page
  ASSERT_EQ(printWinners(*t, winners.target, 3, 2), PrintResult::Printed);
  EXPECT_TRUE(test::matchesGolden(rendered(winners.device), "spring_print_winners.txt"));
}

}  // namespace
}  // namespace talvoren
