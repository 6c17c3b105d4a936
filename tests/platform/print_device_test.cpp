// The print devices: tab-stop layout, printer texts, and the PDF writer read back with pdftotext.

#include "platform/print_device.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "model/text.h"
#include "platform/pdf_print_device.h"
#include "support/faulty_file_system.h"
#include "support/test_paths.h"

namespace talvoren {
namespace {

TEST(TabbedText, PiecesJumpToTheNextStop) {
  auto width = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };
  std::vector<TabbedPiece> p = layoutTabbedText("ab\tc\t\tdefghij\tk", {50, 60, 200}, 80, width);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].offset, 0);
  EXPECT_EQ(p[1].offset, 50);
  EXPECT_EQ(p[1].text, "c");
  // the second tab of "\t\t" moves on again: from 200, past the last stop, by the default step
  EXPECT_EQ(p[2].offset, 280);
  EXPECT_EQ(p[2].text, "defghij");
  EXPECT_EQ(p[3].offset, 360) << "from 350, the next step after the last stop";
  EXPECT_TRUE(layoutTabbedText("", {}, 8, width).empty());
}

TEST(PrinterTexts, DefaultPrinterAndEntries) {
  EXPECT_FALSE(selectionFromDefaultPrinterText(""));
  EXPECT_EQ(*selectionFromDefaultPrinterText("HP LaserJet,HPPCL,LPT1:,LPT2:"),
            (PrinterSelection{"HP LaserJet", "HPPCL", "LPT1:,LPT2:"}));
  EXPECT_EQ(*selectionFromDefaultPrinterText("Lonely"), (PrinterSelection{"Lonely", "", ""}));
  EXPECT_EQ(selectionFromDefaultPrinterText(std::string(40, 'x') + ",ABCDEFGHIJKL,P")->deviceName.size(), 34u);
  std::string driver, port;
  splitDriverAndPort("HPPCL,LPT1:,LPT2:", driver, port);
  EXPECT_EQ(driver, "HPPCL");
  EXPECT_EQ(port, "LPT1:,LPT2:");
  splitDriverAndPort("LONGDRIVERNAME", driver, port);
  EXPECT_EQ(driver, "LONGDRIVE");
  EXPECT_EQ(port, "");
}

std::string pdfText(const std::string& pdf) {
  const std::string txt = pdf + ".txt";
  std::string cmd = "pdftotext -layout -enc UTF-8 '" + pdf + "' '" + txt + "' 2>/dev/null";
  if (std::system(cmd.c_str()) != 0) return "<pdftotext failed>";
  return test::readFileBytes(txt);
}

TEST(PdfDevice, WritesPagesThatReadBack) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
  const std::string dir = test::scratchDir("pdf_device");
  const std::string path = dir + "/out.pdf";
  PdfPrintDevice d(path);
  ASSERT_EQ(d.installedPrinters().size(), 1u);
  auto sel = selectionFromDefaultPrinterText(d.defaultPrinterText());
  ASSERT_TRUE(sel);
  EXPECT_FALSE(d.openPrinter({"Some other printer", "", ""}));
  ASSERT_TRUE(d.openPrinter(*sel));
  ASSERT_TRUE(d.selectFont(defaultPrinterFont()));
  TextExtent e = d.measureText("WWWDIES IST EIN HARTER BEISPIELTEXTWWW");
  EXPECT_EQ(e.width / 38, 60);
  EXPECT_EQ(e.height, 120);
  EXPECT_EQ(d.pageHeight(), 7700);
  ASSERT_TRUE(d.startDocument("Talvoren: Test (1)"));
  ASSERT_TRUE(d.startPage());
  d.drawText(0, 0, "First page: 8\xBD points (and \\ more)");
  d.drawTabbedText(0, 120, "Pl.\tName\t\xC4rger", {300, 1500});
  ASSERT_TRUE(d.endPage());
  ASSERT_TRUE(d.startPage());
  d.drawText(0, 0, "Second page");
  ASSERT_TRUE(d.endPage());
  ASSERT_TRUE(d.startPage());  // started and left empty: not output
  ASSERT_TRUE(d.endDocument());
  d.closePrinter();
  EXPECT_EQ(d.pageCount(), 2);
  EXPECT_EQ(test::filesIn(std::filesystem::path(path).parent_path().string()).size(), 1u) << "no temporary file";
  std::string text = pdfText(path);
  EXPECT_NE(text.find(cp1252ToUtf8("First page: 8\xBD points (and \\ more)")), std::string::npos) << text;
  EXPECT_NE(text.find(cp1252ToUtf8("\xC4rger")), std::string::npos) << text;
  EXPECT_NE(text.find("Second page"), std::string::npos);
  EXPECT_NE(text.find('\f'), std::string::npos) << "two pages";
}

TEST(PdfDevice, TitleReadsRightInAViewerAndPagesTurn) {
  if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdfinfo (poppler-utils) missing";
  const std::string dir = test::scratchDir("pdf_device_title");
  struct Case {
    const char* title;  // Windows-1252
    const char* shown;  // UTF-8
    PdfPrintDevice::Paper paper;
    bool landscape;
    const char* size;
  };
  const Case cases[] = {
      {"\x8Aimon \x8E\xE1k", "\xC5\xA0imon \xC5\xBD\xC3\xA1k", PdfPrintDevice::Paper::A4, false, "595 x 842"},
      {"O\x92"
       "Brien Cup \x96 \x8Eilina \x80",
       "O\xE2\x80\x99"
       "Brien Cup \xE2\x80\x93 \xC5\xBDilina \xE2\x82\xAC",
       PdfPrintDevice::Paper::Letter, true, "792 x 612"},
  };
  for (const Case& c : cases) {
    const std::string path = dir + "/t.pdf";
    PdfPrintDevice d(path);
    d.setPaper(c.paper);
    d.setStartsLandscape(c.landscape);
    ASSERT_TRUE(d.openPrinter({PdfPrintDevice::PrinterName, "PDF", "FILE:"}));
    EXPECT_EQ(d.landscape(), c.landscape);
    EXPECT_EQ(d.pageWidth() > d.pageHeight(), c.landscape);
    ASSERT_TRUE(d.startDocument(c.title));
    EXPECT_FALSE(d.setLandscape(!c.landscape)) << "not while a document runs";
    ASSERT_TRUE(d.startPage());
    d.drawText(0, 0, "x");
    ASSERT_TRUE(d.endPage());
    ASSERT_TRUE(d.endDocument());
    d.closePrinter();
    const std::string info = path + ".info";
    ASSERT_EQ(std::system(("pdfinfo '" + path + "' > '" + info + "'").c_str()), 0);
    const std::string text = test::readFileBytes(info);
    EXPECT_NE(text.find(std::string("Title:           ") + c.shown + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find(c.size), std::string::npos) << text;
  }
}

TEST(PdfDevice, ADocumentWithoutTextIsStillAPdfWithAPage) {
  if (std::system("command -v pdfinfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdfinfo (poppler-utils) missing";
  const std::string dir = test::scratchDir("pdf_device_empty");
  const std::string path = dir + "/empty.pdf";
  PdfPrintDevice d(path);
  ASSERT_TRUE(d.openPrinter({PdfPrintDevice::PrinterName, "PDF", "FILE:"}));
  ASSERT_TRUE(d.startDocument("Nothing"));
  ASSERT_TRUE(d.startPage());  // started, never drawn on
  ASSERT_TRUE(d.endDocument());
  d.closePrinter();
  EXPECT_EQ(d.pageCount(), 1);
  const std::string info = path + ".info";
  ASSERT_EQ(std::system(("pdfinfo '" + path + "' > '" + info + "' 2>&1").c_str()), 0) << test::readFileBytes(info);
  EXPECT_NE(test::readFileBytes(info).find("Pages:           1\n"), std::string::npos) << test::readFileBytes(info);
}

TEST(PdfDevice, AbortedOrUnwritableDocumentsLeaveTheOldFile) {
  const std::string dir = test::scratchDir("pdf_device_abort");
  const std::string path = dir + "/keep.pdf";
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("old", f);
    std::fclose(f);
  }
  PdfPrintDevice d(path);
  ASSERT_TRUE(d.openPrinter({PdfPrintDevice::PrinterName, "PDF", "FILE:"}));
  ASSERT_TRUE(d.startDocument("x"));
  ASSERT_TRUE(d.startPage());
  d.drawText(0, 0, "never");
  d.abortDocument();
  d.closePrinter();
  EXPECT_EQ(test::readFileBytes(path), "old");

  PdfPrintDevice bad(dir + "/missing/folder/x.pdf");
  ASSERT_TRUE(bad.openPrinter({PdfPrintDevice::PrinterName, "", ""}));
  ASSERT_TRUE(bad.startDocument("x"));
  ASSERT_TRUE(bad.startPage());
  bad.drawText(0, 0, "y");
  EXPECT_TRUE(bad.endPage());
  EXPECT_FALSE(bad.endDocument());
  EXPECT_FALSE(bad.lastError().empty());
}

TEST(PdfDevice, NeverReplacesAWriteProtectedFileOrAFolder) {
  namespace fs = std::filesystem;
  const std::string dir = test::scratchDir("pdf_device_protected");
  const std::string locked = dir + "/locked.pdf", folder = dir + "/folder.pdf";
  {
    std::FILE* f = std::fopen(locked.c_str(), "wb");
    std::fputs("old", f);
    std::fclose(f);
  }
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directory(folder);
  for (const std::string& path : {locked, folder}) {
    SCOPED_TRACE(path);
    PdfPrintDevice d(path);
    ASSERT_TRUE(d.openPrinter({PdfPrintDevice::PrinterName, "", ""}));
    ASSERT_TRUE(d.startDocument("x"));
    ASSERT_TRUE(d.startPage());
    d.drawText(0, 0, "new");
    EXPECT_TRUE(d.endPage());
    EXPECT_FALSE(d.endDocument());
    EXPECT_FALSE(d.lastError().empty());
  }
  EXPECT_EQ(test::readFileBytes(locked), "old");
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(test::filesIn(dir), (std::vector<std::string>{"folder.pdf", "locked.pdf"}));
  fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
}  // namespace talvoren
