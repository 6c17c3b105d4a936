// Prints through Qt to PDF files and reads them back with pdftotext: the number of pages follows from the
// measured page, the rows are there, every word of a ten-round walllist lies inside the printable area, and
// a printout called off keeps the file it would have replaced.

#include <QDir>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "model/scores.h"
#include "model/text.h"
#include "qt/qt_print_device.h"
#include "reports/printed_lists.h"
#include "reports/walllist.h"
#include "support/scripted_messages.h"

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

  // The words of a PDF outside the area [left, right] x [top, bottom] (points), from pdftotext -bbox.
  static QStringList wordsOutside(const QString& pdf, const QRectF& area, int* words) {
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {"pdftotext failed"};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    QStringList outside;
    *words = 0;
    for (auto it = word.globalMatch(html); it.hasNext();) {
      const auto m = it.next();
      ++*words;
      const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                       QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
      if (!area.adjusted(-0.1, -0.1, 0.1, 0.1).contains(box)) outside << m.captured(5);
    }
    return outside;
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

  void tenRoundWalllistInsideThePrintableArea() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath("ten.pdf");
    auto t = std::make_unique<Tournament>();
    t->startNew(0, "Ten Rounds", "", 10);
    for (int i = 0; i < 20; ++i) {
      auto p = std::make_unique<TPlayer>(std::string(29, static_cast<char>('A' + i)), std::string(19, 'f'),
                                         static_cast<Strength>(i), static_cast<int16_t>(1), static_cast<int16_t>(1));
      p->number = i + 1;
      p->flags = PlayerFlags::Final;
      p->recalc = static_cast<uint16_t>(t->criteriaMask + 0x0003);
      t->addPlayer(p);
    }
    for (int r = 1; r <= 10; ++r)
      for (int k = 0; k < 10; ++k) {
        const int b = (k + r) % 20, w = (k + r + 10) % 20;
        t->player(b).games[static_cast<std::size_t>(r - 1)] = {static_cast<int16_t>(w),
                                                               GameFlags::BlackWinsByDefault | GameFlags::Black, 0, 0};
        t->player(w).games[static_cast<std::size_t>(r - 1)] = {static_cast<int16_t>(b),
                                                               GameFlags::BlackWinsByDefault | GameFlags::White, 0, 0};
      }
    t->currentRound = 10;
    t->markWithoutFight = 1;
    t->pendingRecompute |= PendingRecompute::AllScores;
    recompute(*t);

    QtPrintDevice device;
    device.setPdfOutputPath(path);
    ScriptedMessages messages;
    PrintTarget target{device, {QtPrintDevice::PdfPrinterName, "PDF", "FILE:"}, defaultPrinterFont(), messages};
    QCOMPARE(printWalllist(*t, target, 1), PrintResult::Printed);
    // the printable area of the landscape page the list needs, in points
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
    int words = 0;
    const QStringList outside = wordsOutside(path, area, &words);
    QVERIFY(words > 20 * 14);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join(' ')));
    const QString text = pdfToText(path);
    QVERIFY2(text.contains("SOSOS") && text.contains(" 10 "), qPrintable(text.left(400)));
  }

  void calledOffPdfKeepsTheOldFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.pdf");
    {
      QFile old(path);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    QtPrintDevice device;
    device.setPdfOutputPath(path);
    QVERIFY(device.openPrinter({QtPrintDevice::PdfPrinterName, "PDF", "FILE:"}));
    QVERIFY(device.selectFont(defaultPrinterFont()));
    QVERIFY(device.startDocument("x"));
    QVERIFY(device.startPage());
    device.drawText(0, 0, "never");
    device.abortDocument();
    device.closePrinter();
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("old"));

    // a complete document replaces it
    QVERIFY(device.openPrinter({QtPrintDevice::PdfPrinterName, "PDF", "FILE:"}));
    QVERIFY(device.startDocument("y"));
    QVERIFY(device.startPage());
    device.drawText(0, 0, "new");
    QVERIFY(device.endPage());
    QVERIFY(device.endDocument());
    device.closePrinter();
    QFile replaced(path);
    QVERIFY(replaced.open(QIODevice::ReadOnly));
    QVERIFY(replaced.readAll().startsWith("%PDF"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.pdf"});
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
