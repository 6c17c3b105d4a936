// Every printout on the page: whatever the number of rounds, players and the lengths of the names, every
// drawn text ends inside the printable width, every field of a tabbed line stands at its tab stop, and a
// list too wide for the page turns to landscape and then to a smaller font. Checked on the recording
// device (an A4 page) and on the PDF device (its page content read back).

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "golden.h"
#include "platform/pdf_print_device.h"
#include "report_fixture.h"
#include "reports/printed_lists.h"
#include "reports/winners.h"
#include "support/recording_print_device.h"
#include "support/scripted_messages.h"
#include "support/test_paths.h"

namespace talvoren {
namespace {

// A finished tournament of `players` players over `rounds` rounds. Long names fill every text field to its
// limit; every round has wins, losses without a fight, handicap games and, for an odd field, a bye; the
// last player sits out the last round.
std::unique_ptr<Tournament> field(int rounds, int players, bool longNames) {
  auto t = std::make_unique<Tournament>();
  t->startNew(0, longNames ? std::string(TitleSize, 'T') : "Open", "", static_cast<int16_t>(rounds));
  t->markWithoutFight = 1;
  t->pairingPrintOption = 1;
  t->printInfoInControlList = 1;
  t->placementCriteria = {CritWins, CritMms, CritSos, CritSodos, CritSosos, CritCuss, 6, 0};
  std::vector<test::NewPlayer> list;
  for (int i = 0; i < players; ++i) {
    std::string n = std::to_string(i);
    if (longNames)
      list.push_back({n + std::string(SurnameSize - n.size(), 'S'), std::string(FirstNameSize, 'F'),
                      static_cast<Strength>(15 + i % 20),
                      std::string(CountryNameSize, 'C').substr(0, CountryNameSize - n.size()) + n,
                      std::string(ClubNameSize - n.size(), 'K') + n});
    else
      list.push_back({"Li" + n, "Al", static_cast<Strength>(i % 9), "", ""});
  }
  test::addPlayers(*t, list);
  if (longNames)
    for (int i = 0; i < players; ++i) t->player(i).info = std::string(InfoSize, 'I');
  using F = GameFlags;
  const int paired = players - players % 2;
  for (int r = 1; r <= rounds; ++r) {
    const int seated = r == rounds && players % 2 == 0 ? paired - 2 : paired;
    for (int k = 0; k < seated / 2; ++k) {
      const int b = (k + r) % seated, w = (k + r + seated / 2) % seated;
      const uint16_t result = k % 3 == 0   ? F::BlackWinsByDefault
                              : k % 3 == 1 ? F::WhiteWins | F::HandicapGame
                                           : F::Jigo;
      test::setGame(*t, r, b, w, result, static_cast<int16_t>(k % 3 == 1 ? 9 : 0));
    }
    for (int i = seated; i < players; ++i) {
      if (i == players - 1 && r == rounds)
        test::setNotPlaying(*t, r, i);
      else
        test::setBye(*t, r, i, F::BlackWins);
    }
  }
  t->currentRound = static_cast<int16_t>(rounds);
  test::recomputeAll(*t);
  WinnerGroup g;
  g.places = 5;
  t->addWinnerGroup(g);
  return t;
}

enum class Printout { Walllist, Pairings, ControlList, Checkcard, Winners };
const char* nameOf(Printout p) {
  static const char* names[] = {"walllist", "pairings", "control list", "check card", "winners"};
  return names[static_cast<int>(p)];
}

PrintResult print(Printout what, Tournament& t, const PrintTarget& target) {
  switch (what) {
    case Printout::Walllist:
      return printWalllist(t, target, 1);
    case Printout::Pairings:
      return printPairingList(t, target, 1);
    case Printout::ControlList:
      return printControlList(t, target);
    case Printout::Checkcard:
      return printCheckcard(t, t.playerCount() - 1, target);
    case Printout::Winners:
      return printWinners(t, target, 3, automaticWinnersMinWins(t.currentRound));
  }
  return PrintResult::Failed;
}

// The recording device with an A4 page in units of 0.6 point: Courier 10 pt is 10 units a character and
// 20 a line, the printable area (half an inch in from the edges) 872 by 1283.
struct A4Recorder {
  RecordingPrintDevice device;
  ScriptedMessages messages;
  PrintTarget target{device, {"Recorder", "REC", "LPT1:"}, defaultPrinterFont(), messages};
  A4Recorder() {
    device.printableWidth = 872;
    device.printableHeight = 1283;
  }
};

// Where each field of a tabbed text starts, the way the devices place them.
std::vector<int> fieldStarts(const RecordedText& t, int cw) {
  std::vector<int> starts;
  int pen = 0;
  std::size_t start = 0;
  while (true) {
    starts.push_back(pen);
    std::size_t tab = t.text.find('\t', start);
    std::size_t len = (tab == std::string::npos ? t.text.size() : tab) - start;
    pen += static_cast<int>(len) * cw;
    if (tab == std::string::npos) break;
    auto next = std::upper_bound(t.tabStops.begin(), t.tabStops.end(), pen);
    pen = next == t.tabStops.end() ? -1000000 : *next;  // past the last stop: never expected
    start = tab + 1;
  }
  return starts;
}

int rightEnd(const RecordedText& t, int cw) {
  if (!t.tabbed) return t.x + static_cast<int>(t.text.size()) * cw;
  std::vector<int> starts = fieldStarts(t, cw);
  std::size_t lastTab = t.text.rfind('\t');
  std::size_t lastLen = lastTab == std::string::npos ? t.text.size() : t.text.size() - lastTab - 1;
  return t.x + starts.back() + static_cast<int>(lastLen) * cw;
}

TEST(PrintGeometry, EveryTextInsideThePageAndUnderItsHeaderOnTheRecorder) {
  struct Case {
    int rounds, players;
    bool longNames;
  };
  const Case cases[] = {{5, 12, false},  {5, 40, true},   {10, 60, false}, {10, 61, true},
                        {18, 20, false}, {18, 999, true}, {1, 2, true}};
  for (const Case& c : cases) {
    auto t = field(c.rounds, c.players, c.longNames);
    for (Printout what :
         {Printout::Walllist, Printout::Pairings, Printout::ControlList, Printout::Checkcard, Printout::Winners}) {
      SCOPED_TRACE(std::string(nameOf(what)) + ", " + std::to_string(c.rounds) + " rounds, " +
                   std::to_string(c.players) + (c.longNames ? " players, longest names" : " players"));
      A4Recorder r;
      ASSERT_EQ(print(what, *t, r.target), PrintResult::Printed) << r.messages.lastText();
      const int cw = r.device.currentCharWidth();
      const int width = r.device.pageWidth();
      ASSERT_FALSE(r.device.printedPages().empty());
      for (const RecordedPage& page : r.device.printedPages()) {
        for (const RecordedText& text : page.texts) {
          ASSERT_LE(rightEnd(text, cw), width) << test::readable(text.text);
          if (!text.tabbed) continue;
          // field k after the first stands at stop k − 1: no field pushed the rest of the line on
          std::vector<int> starts = fieldStarts(text, cw);
          for (std::size_t k = 1; k < starts.size(); ++k)
            ASSERT_EQ(starts[k], text.tabStops.at(k - 1)) << "field " << k << " of " << test::readable(text.text);
        }
      }
    }
  }
}

TEST(PrintGeometry, LandscapeFirstThenSmallerFontsThenPaperTooSmall) {
  // 3 rounds fit in portrait at 10 pt; 5 rounds with five tie-breaks need landscape; 18 need a smaller font.
  struct Case {
    int rounds;
    bool landscape;
    bool smaller;
  };
  for (const Case c : {Case{3, false, false}, Case{5, true, false}, Case{18, true, true}}) {
    SCOPED_TRACE(std::to_string(c.rounds) + " rounds");
    auto t = field(c.rounds, 10, false);
    if (c.rounds == 3) t->placementCriteria = {CritMms, CritSos, CritSosos, 0, 0, 0, 0, 0};
    A4Recorder r;
    ASSERT_EQ(printWalllist(*t, r.target, 1), PrintResult::Printed);
    EXPECT_EQ(r.device.isLandscape(), c.landscape);
    const int px = fontPixelHeight(r.device.selectedFont());
    if (c.smaller) {
      EXPECT_LT(px, 13);
      EXPECT_GE(px, pointsToPixels(SmallestPrintPoints));
      const std::string header = r.device.printedPages().at(0).texts.at(1).text;
      EXPECT_NE(header.find("SOS+2W"), std::string::npos) << "the last column is on the page";
    } else {
      EXPECT_EQ(r.device.selectedFont(), defaultPrinterFont());
    }
  }

  // A page too narrow even for 6 points in landscape.
  auto t = field(18, 10, true);
  A4Recorder narrow;
  narrow.device.printableWidth = 600;
  narrow.device.printableHeight = 700;
  EXPECT_EQ(printWalllist(*t, narrow.target, 1), PrintResult::PaperTooSmall);
  EXPECT_EQ(narrow.messages.lastText(), "Paper to small!");
  EXPECT_EQ(narrow.messages.lastCaption(), "Your Error");
  EXPECT_TRUE(narrow.device.printedPages().empty());
  EXPECT_FALSE(narrow.device.isOpen());
}

TEST(PrintGeometry, TheDirectorsLandscapeAndSmallFontStay) {
  auto t = field(3, 10, false);
  t->placementCriteria = {CritMms, CritSos, 0, 0, 0, 0, 0, 0};
  A4Recorder turned;
  turned.device.startsLandscape = true;
  ASSERT_EQ(printWalllist(*t, turned.target, 1), PrintResult::Printed);
  EXPECT_TRUE(turned.device.isLandscape()) << "never turned back to portrait";

  A4Recorder small;
  small.target.font = withPixelHeight(defaultPrinterFont(), pointsToPixels(7));
  ASSERT_EQ(printWalllist(*t, small.target, 1), PrintResult::Printed);
  EXPECT_FALSE(small.device.isLandscape());
  EXPECT_EQ(small.device.selectedFont(), small.target.font) << "never made larger";
}

TEST(PrintGeometry, LongFieldsAreCutToTheirColumns) {
  auto t = test::springCup();
  t->printInfoInControlList = 1;
  TPlayer& s = t->player(test::indexOf(*t, "Schwarzenberger"));
  s.setSurname("Schnoor-Hoedtke");
  s.firstName = "Guenther";
  s.strength = 15;  // 15 kyu: "Guent. Schnoor-Hoedtke (15k)" is 28 characters
  s.info = std::string(InfoSize, 'i');
  A4Recorder r;
  ASSERT_EQ(printPairingList(*t, r.target, 1), PrintResult::Printed);
  bool found = false;
  for (const std::string& line : r.device.printedLines()) {
    if (line.find("Schnoor") == std::string::npos) continue;
    found = true;
    EXPECT_NE(line.find("\tGuent. Schnoor-Hoedtk (15k)\t-\t"), std::string::npos) << test::readable(line);
  }
  EXPECT_TRUE(found);

  A4Recorder control;
  ASSERT_EQ(printControlList(*t, control.target), PrintResult::Printed);
  const std::vector<std::string> lines = control.device.printedLines();
  EXPECT_EQ(lines.at(1), "Nr.\tName\tCountry\tClub\tStrength\tRegistration\tInfo-Field") << "the header whole";
  bool info = false;
  for (const std::string& line : lines) info |= line.find("\t" + std::string(InfoSize, 'i')) != std::string::npos;
  EXPECT_TRUE(info) << "the Info column whole on the page";
}

// ---- the PDF device: the page content read back

struct PdfText {
  double x = 0, y = 0, size = 0;
  std::string text;
};
struct PdfPage {
  double width = 0, height = 0;
  std::vector<PdfText> texts;
};

// Reads the pages of a PDF as this program's PDF device writes them (uncompressed content, one
// "BT /F1 s Tf x y Td (text) Tj ET" per text).
std::vector<PdfPage> readPdfPages(const std::string& bytes) {
  std::vector<PdfPage> pages;
  std::size_t at = 0;
  while ((at = bytes.find("/MediaBox [0 0 ", at)) != std::string::npos) {
    PdfPage page;
    at += 15;
    page.width = std::strtod(bytes.c_str() + at, nullptr);
    page.height = std::strtod(bytes.c_str() + bytes.find(' ', at), nullptr);
    std::size_t stream = bytes.find("stream\n", at) + 7, end = bytes.find("endstream", stream);
    std::size_t p = stream;
    while ((p = bytes.find("BT /F1 ", p)) != std::string::npos && p < end) {
      PdfText t;
      char* next = nullptr;
      t.size = std::strtod(bytes.c_str() + p + 7, &next);
      std::size_t td = bytes.find(" Tf ", p) + 4;
      t.x = std::strtod(bytes.c_str() + td, &next);
      t.y = std::strtod(next, nullptr);
      std::size_t q = bytes.find('(', td) + 1;
      for (; bytes[q] != ')'; ++q) {
        if (bytes[q] != '\\') {
          t.text += bytes[q];
        } else if (bytes[q + 1] >= '0' && bytes[q + 1] <= '7') {
          t.text += static_cast<char>(std::strtol(bytes.substr(q + 1, 3).c_str(), nullptr, 8));
          q += 3;
        } else {
          t.text += bytes[++q];
        }
      }
      page.texts.push_back(t);
      p = q;
    }
    pages.push_back(page);
    at = end;
  }
  return pages;
}

TEST(PrintGeometry, EveryTextInsideThePageOnThePdfDevice) {
  const std::string dir = test::scratchDir("print_geometry_pdf");
  for (int rounds : {5, 10, 18}) {
    for (bool longNames : {false, true}) {
      auto t = field(rounds, 30, longNames);
      for (Printout what :
           {Printout::Walllist, Printout::Pairings, Printout::ControlList, Printout::Checkcard, Printout::Winners}) {
        SCOPED_TRACE(std::string(nameOf(what)) + ", " + std::to_string(rounds) + " rounds" +
                     (longNames ? ", longest names" : ""));
        const std::string path = dir + "/out.pdf";
        PdfPrintDevice device(path);
        ScriptedMessages messages;
        PrintTarget target{device, {PdfPrintDevice::PrinterName, "PDF", "FILE:"}, defaultPrinterFont(), messages};
        ASSERT_EQ(print(what, *t, target), PrintResult::Printed) << messages.lastText() << device.lastError();
        const std::vector<PdfPage> pages = readPdfPages(test::readFileBytes(path));
        ASSERT_EQ(static_cast<int>(pages.size()), device.pageCount());
        for (const PdfPage& page : pages) {
          for (const PdfText& text : page.texts) {
            // Courier: 0.6 em a character; the printable area ends half an inch inside the paper
            const double right = text.x + 0.6 * text.size * static_cast<double>(text.text.size());
            ASSERT_LE(right, page.width - 36 + 0.05) << test::readable(text.text);
            ASSERT_GE(text.x, 36 - 0.05);
            ASSERT_GE(text.y, 36 - 0.05);
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace talvoren
