// The published pages in a real browser: headless Chromium takes pictures of the standings and of who plays
// where at a phone's width (360 px) and a desktop's (1280 px); the pictures must show a page, not a blank or
// an error. They are kept in <build>/screenshots/ for a reviewer.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

#include "example_tournament.h"
#include "reports/publish.h"

using namespace talvoren;

class PublishBrowserTest : public QObject {
  Q_OBJECT

 private:
  // Colours that cover at least 0.5 % of the picture, on a coarse grid: a blank page has one, a page with
  // text, table stripes and the header bar has several.
  static int visibleColours(const QImage& img) {
    QMap<QRgb, int> counts;
    int samples = 0;
    for (int y = 0; y < img.height(); y += 3)
      for (int x = 0; x < img.width(); x += 3, ++samples) ++counts[img.pixel(x, y) & 0xF0F0F0];
    int n = 0;
    for (int c : counts)
      if (c * 200 >= samples) ++n;
    return n;
  }

 private slots:
  void pagesRenderOnPhoneAndDesktop() {
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) QSKIP("chromium is not installed");
    auto t = test::exampleTournament();
    QTemporaryDir work;
    const QString site = work.filePath(QStringLiteral("site"));
    PublishOutcome o = publishTournament(*t, site.toStdString(), false);
    QVERIFY2(o.ok, o.problem.c_str());
    const QString shots = QStringLiteral(TALVOREN_BINARY_DIR "/screenshots");
    QDir().mkpath(shots);

    struct Shot {
      const char* page;
      int width;
    };
    for (Shot s : {Shot{"standings", 360}, Shot{"standings", 1280}, Shot{"players", 360}}) {
      const QString out = shots + QStringLiteral("/publish-%1-%2.png").arg(QLatin1String(s.page)).arg(s.width);
      QFile::remove(out);
      QStringList args{QStringLiteral("--headless"), QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
                       QStringLiteral("--no-first-run"), QStringLiteral("--disable-background-networking"),
                       QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                       QStringLiteral("--hide-scrollbars"), QStringLiteral("--user-data-dir=") + work.filePath("profile"),
                       QStringLiteral("--window-size=%1,900").arg(s.width), QStringLiteral("--screenshot=") + out};
      // Chromium refuses to start as root with its sandbox on; a normal user keeps the sandbox.
      if (::geteuid() == 0) args << QStringLiteral("--no-sandbox");
      args << QStringLiteral("file://") + site + QStringLiteral("/%1.html").arg(QLatin1String(s.page));
      QProcess p;
      p.start(chromium, args);
      QVERIFY2(p.waitForFinished(60000), "chromium did not finish");
      QImage img(out);
      QVERIFY2(!img.isNull(), qPrintable(out + QStringLiteral(": no picture; ") + p.readAllStandardError()));
      QCOMPARE(img.width(), s.width);
      QVERIFY2(visibleColours(img) >= 3, qPrintable(out + QStringLiteral(" looks blank")));
    }
  }
};

QTEST_MAIN(PublishBrowserTest)
#include "publish_browser_test.moc"
