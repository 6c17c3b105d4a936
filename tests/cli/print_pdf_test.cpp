// The printouts of the example tournament as PDF files, read back with pdftotext -bbox: every word lies
// inside the printable area of its page, and the page and font options of `print` take effect.

#include <gtest/gtest.h>
#include <unistd.h>

#include "cli_run.h"
#include "pdf_words.h"
#include "support/test_paths.h"

namespace talvoren::test {
namespace {

constexpr double Margin = 36;  // the PDF device's unprintable edge, in points

class ExamplePrintouts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // CTest runs each test of the suite as a process of its own, in parallel: one folder per process.
    dir = scratchDir("cli_print_pdf_" + std::to_string(::getpid()));
    file = dir + "/example.tur";
    const std::string examples = std::string(TALVOREN_SOURCE_DIR) + "/examples";
    std::string script = readFileBytes(examples + "/example.script");
    const std::string import = "import players.txt";
    script.replace(script.find(import), import.size(), "import " + examples + "/players.txt");
    code = runCli({"script", file, "-"}, script).code;
  }
  static std::vector<PdfWordsPage> print(const std::vector<std::string>& what, const std::string& name) {
    std::vector<std::string> args{"print", file};
    args.insert(args.end(), what.begin(), what.end());
    args.insert(args.end(), {"--pdf", dir + "/" + name, "--force"});
    CliRun r = runCli(args);
    EXPECT_EQ(r.code, 0) << r.err;
    return pdfWords(dir + "/" + name);
  }
  static std::string dir, file;
  static int code;
};
std::string ExamplePrintouts::dir, ExamplePrintouts::file;
int ExamplePrintouts::code = -1;

bool onPage(const PdfWordsPage& page, const std::string& word) {
  for (const PdfWord& w : page.words)
    if (w.text == word) return true;
  return false;
}

// The pairing list names the players who do not play this round when the tournament asks for it.
TEST_F(ExamplePrintouts, PairingListEndsWithWhoDoesNotPlayWhenAsked) {
  if (!havePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
  ASSERT_EQ(code, 0);
  auto hasHeading = [](const std::vector<PdfWordsPage>& pages) {
    for (const PdfWordsPage& page : pages)
      if (onPage(page, "round:")) return true;  // "Not playing in this round:"
    return false;
  };
  EXPECT_FALSE(hasHeading(print({"pairings"}, "without.pdf")));
  ASSERT_EQ(runCli({"set", file, "print-not-playing=yes"}).code, 0);
  EXPECT_TRUE(hasHeading(print({"pairings"}, "with.pdf")));
  ASSERT_EQ(runCli({"set", file, "print-not-playing=no"}).code, 0);
}

TEST_F(ExamplePrintouts, EveryWordInsideThePrintableArea) {
  if (!havePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
  ASSERT_EQ(code, 0);
  const std::vector<std::vector<std::string>> printouts = {
      {"walllist"}, {"pairings"}, {"controllist"}, {"winners"}, {"checkcard", "7"}};
  for (const auto& what : printouts) {
    SCOPED_TRACE(what[0]);
    const std::vector<PdfWordsPage> pages = print(what, what[0] + ".pdf");
    ASSERT_FALSE(pages.empty());
    const std::vector<std::string> outside = wordsOutside(pages, Margin);
    EXPECT_TRUE(outside.empty()) << outside.size() << " words outside, the first: " << outside.front();
  }
  // The walllist's last column and the control list's last header are on the first page.
  EXPECT_TRUE(onPage(print({"walllist"}, "walllist.pdf").at(0), "SOSOS"));
  EXPECT_TRUE(onPage(print({"controllist"}, "controllist.pdf").at(0), "Registration"));
}

TEST_F(ExamplePrintouts, PaperOrientationAndFontSize) {
  if (!havePdfToText()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
  ASSERT_EQ(code, 0);
  struct Case {
    std::vector<std::string> options;
    double width, height;  // of the page, in points
  };
  const Case cases[] = {
      {{"pairings"}, 595, 842},                       // fits in portrait
      {{"pairings", "--landscape"}, 842, 595},        // the director's landscape
      {{"pairings", "--paper", "letter"}, 612, 792},  //
      {{"walllist"}, 842, 595},                       // too wide for portrait at 10 points
      {{"walllist", "--font-size", "8"}, 595, 842},   // at 8 points it fits in portrait
      {{"walllist", "--paper", "letter", "--font-size", "7"}, 612, 792},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& o : c.options) name += o;
    SCOPED_TRACE(name);
    const std::vector<PdfWordsPage> pages = print(c.options, name + ".pdf");
    ASSERT_FALSE(pages.empty());
    EXPECT_NEAR(pages[0].width, c.width, 0.5);
    EXPECT_NEAR(pages[0].height, c.height, 0.5);
    EXPECT_TRUE(wordsOutside(pages, Margin).empty());
  }
  // The font size shows in the words' height: 7 points against 10.
  const double small = print({"pairings", "--font-size", "7"}, "small.pdf").at(0).words.at(0).yMax -
                       print({"pairings", "--font-size", "7"}, "small.pdf").at(0).words.at(0).yMin;
  const std::vector<PdfWordsPage> normal = print({"pairings"}, "normal.pdf");
  EXPECT_LT(small, normal.at(0).words.at(0).yMax - normal.at(0).words.at(0).yMin);

  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--paper", "a5"}, {"--font-size", "5"}, {"--font-size", "ten"}}) {
    std::vector<std::string> args{"print", file, "walllist", "--pdf", dir + "/bad.pdf"};
    args.insert(args.end(), bad.begin(), bad.end());
    CliRun r = runCli(args);
    EXPECT_EQ(r.code, 1) << bad[1];
    EXPECT_NE(r.err.find(bad[0] + " expects"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace talvoren::test
