// Prints the walllist of a 120-player tournament through Qt to a PDF file and reads it back with pdftotext:
// the number of pages follows from the measured page, the first and the last player's rows are there.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "model/scores.h"
#include "model/text.h"
#include "qt/qt_print_device.h"
#include "reports/printed_lists.h"
#include "reports/walllist.h"

using namespace talvoren;

class PrintPdfTest : public QObject {
  Q_OBJECT

 private:
  static std::unique_ptr<Tournament> field() {
    auto t = std::make_unique<Tournament>();
    t->startNew(0, "Pdf Open", "", 3);
    t->addClub("Berlin");
    for (int i = 0; i < 120; ++i) {
      // strengths from 5 dan down, so that the table order is the order of creation
      auto p = std::make_unique<TPlayer>("Player" + std::to_string(1000 + i), "", static_cast<Strength>(-4 + i / 4),
                                         static_cast<int16_t>(2), static_cast<int16_t>(1));
      p->number = i + 1;
      p->flags = PlayerFlags::Final;
      p->recalc = static_cast<uint16_t>(t->criteriaMask + 0x0003);
      t->addPlayer(p);
    }
    t->player(119).setSurname("\xC4rger");  // a Windows-1252 letter on the last row
    t->pendingRecompute |= PendingRecompute::AllScores;
    recompute(*t);
    return t;
  }

  static QString pdfToText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
  }

 private slots:
  void walllistOf120PlayersAsPdf() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("walllist.pdf");
    auto t = field();
    QCOMPARE(t->player(0).surname, std::string("Player1000"));

    QtPrintDevice device;
    device.setPdfOutputPath(path);
    bool hasPdf = false;
    for (const PrinterEntry& e : device.installedPrinters()) hasPdf |= e.name == QtPrintDevice::PdfPrinterName;
    QVERIFY(hasPdf);
    PrinterSelection pdf{QtPrintDevice::PdfPrinterName, "PDF", "FILE:"};

    // the page as the print job will measure it
    QVERIFY(device.openPrinter(pdf));
    QVERIFY(device.selectFont(defaultPrinterFont()));
    const int lineHeight = device.measureText("WWWDIES IST EIN HARTER BEISPIELTEXTWWW").height;
    const int lines = device.pageHeight() / lineHeight - 2;
    device.closePrinter();
    QVERIFY(lines >= 7);
    const int rowsPerPage = lines - 4;
    const int expectedPages = (120 + rowsPerPage - 1) / rowsPerPage;

    ScriptedMessages messages;
    PrintTarget target{device, pdf, defaultPrinterFont(), messages};
    QCOMPARE(printWalllist(*t, target, 1), PrintResult::Printed);
    QVERIFY(messages.shown().empty());

    const QString text = pdfToText(path);
    QVERIFY(!text.isEmpty());
    QStringList pages = text.split('\f');
    if (pages.last().trimmed().isEmpty()) pages.removeLast();
    qInfo("%d lines per page, %d pages", lines, expectedPages);
    QCOMPARE(static_cast<int>(pages.size()), expectedPages);
    QVERIFY(pages.first().contains("Pdf Open - Round 1"));
    QVERIFY(pages.last().contains("Pdf Open - Round 1"));

    // the rows as text: the name column and the columns after it, blank-separated in the PDF
    auto simplified = [](const std::string& row) {
      return QString::fromUtf8(cp1252ToUtf8(row)).replace('\t', ' ').simplified();
    };
    const QString firstRow = simplified(walllistRow(*t, 0, LayoutScreen));
    const QString lastRow = simplified(walllistRow(*t, 119, LayoutScreen));
    QVERIFY2(pages.first().simplified().contains(firstRow), qPrintable(firstRow));
    QVERIFY2(pages.last().simplified().contains(lastRow), qPrintable(lastRow + "\n" + pages.last()));
    QVERIFY(lastRow.contains(QString::fromUtf8("\xC3\x84rger")));
  }

  void pdfWithoutAPathIsNotPrinted() {
    QtPrintDevice device;
    device.setPdfPathChooser([] { return QString(); });
    auto t = field();
    ScriptedMessages messages;
    PrintTarget target{device, {QtPrintDevice::PdfPrinterName, "PDF", "FILE:"}, defaultPrinterFont(), messages};
    QCOMPARE(printWalllist(*t, target, 1), PrintResult::Failed);
    QCOMPARE(device.openPrinter({"No such printer", "", ""}), false);
  }
};

QTEST_MAIN(PrintPdfTest)
#include "print_pdf_test.moc"
