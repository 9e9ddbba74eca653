// The game's pictures: names, sizes, formats, the ladder and banner contents.
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <cmath>
#include <thread>
#include <vector>

#include "resources/art/art.h"
#include "resources/bitmaps.h"
#include "resources/fonts.h"

namespace {

// Relative luminance of an sRGB colour as the web contrast rules define it: 0 for black, 1 for
// white, alpha ignored. Each channel is made linear before weighting, because the stored values
// are not proportional to light. The answer label test turns it into contrast, and the fade test
// adds it up as brightness.
double Luminance(QRgb c) {
  auto lin = [](int v) {
    const double s = v / 255.0;
    // The curve is a straight line near black and a power above it. A channel of 10 gives 0.0392
    // and takes the line; 11 gives 0.0431 and takes the power.
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

// The highlight's orange, told apart from the gold and white of the amounts.
bool IsOrange(QRgb c) {
  // Green does most of the sorting: white has too much green and blue, and a gold with green of
  // 150 or more falls outside the window.
  return qRed(c) > 170 && qGreen(c) >= 60 && qGreen(c) < 150 && qBlue(c) < 70;
}

// How many pixels of a row band look like the orange highlight.
int OrangePixels(const QImage& img, const QRect& r) {
  // Both loops include the far edge, since QRect's bottom() and right() are the last row and
  // column inside it. The rectangle must lie within the image, which the prize table test checks
  // for the ladder rows.
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += IsOrange(img.pixel(x, y));
  return n;
}

// Lowers every second character from the first on, so "FADE1" becomes "fAdE1". This catches a
// lookup that copes with all-upper and all-lower names but not with a mixture.
QString Mixed(const QString& s) {
  QString out = s;
  for (int i = 0; i < out.size(); i += 2) out[i] = out[i].toLower();
  return out;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a partner ending
// in _data once for each row that partner adds. The tests share no fields, but they do share the
// pictures the resource code keeps once drawn, so an earlier test decides what is already drawn
// for a later one.
class ArtworkTest : public QObject {
  Q_OBJECT

 private slots:
  // Called once before the first test, so the bundled fonts are there before any picture with text
  // is drawn and kept.
  void initTestCase() { res::LoadBundledFonts(); }

  // Runs first, while nothing is drawn yet: threads asking at the same time
  // all get the one picture that was drawn.
  void concurrentFirstRequestsShareOnePicture() {
    // Keep this the first test after initTestCase: any earlier request for one of these names
    // would draw it in advance, and the threads would no longer compete for the first drawing.
    const QStringList names = {QStringLiteral("C07"), QStringLiteral("fade3"), QStringLiteral("S11")};
    // Sized before the threads start, so the vector never moves and each thread appends only to
    // its own list. No lock is needed.
    std::vector<QList<qint64>> seen(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&, t] {
        // Copies of a QImage share a cache key, while a second drawing gets its own even if every
        // pixel matches. Equal keys therefore mean one drawing, which comparing pixels could not
        // show.
        for (const QString& n : names) seen[t].append(res::NamedBitmap(n).cacheKey());
        seen[t].append(res::ScreenPicture(QStringLiteral("frmCredits.tit2")).cacheKey());
      });
    // The lists are read only after all threads have ended. The comparisons come later because a
    // failing one returns from the test, and destroying a thread that is not joined ends the
    // process.
    for (auto& th : threads) th.join();
    for (int t = 1; t < 4; ++t) QCOMPARE(seen[t], seen[0]);
    // Null images all have the same key, so the comparison alone would also pass if nothing had
    // been drawn.
    QVERIFY(!res::NamedBitmap(QStringLiteral("C07")).isNull());
  }

  void namedBitmapSizes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    for (const char* tone : {"M", "O", "Z"})
      for (const char* l : {"A", "B", "C", "D"})
        QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(l, tone)))
            << QStringLiteral("%1-%2").arg(l, tone) << QSize(320, 37);
    QTest::newRow("ZADANI") << "ZADANI" << QSize(640, 95);
    for (int i = 0; i <= 15; ++i) {
      // Two digits are part of the name: 7 gives "S07". The short form "S1" is among the names
      // that must stay unknown.
      const QString n = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
      QTest::newRow(qPrintable(n)) << n << QSize(170, 311);
    }
    for (int i = 1; i <= 3; ++i)
      QTest::newRow(qPrintable(QStringLiteral("FADE%1").arg(i))) << QStringLiteral("FADE%1").arg(i) << QSize(336, 191);
    for (const char* n : {"N-5050", "N-TEL", "N-DIV", "N-5050X", "N-TELX", "N-DIVX"})
      QTest::newRow(n) << QString::fromLatin1(n) << QSize(72, 47);
    for (const char* n : {"FF-M", "FF-O", "FF-Z"}) QTest::newRow(n) << QString::fromLatin1(n) << QSize(640, 37);
    for (const char* n : {"FF-R-A", "FF-R-B", "FF-R-C", "FF-R-D"})
      QTest::newRow(n) << QString::fromLatin1(n) << QSize(360, 37);
    // Banners: only the height is fixed, the width is checked below.
    for (int i = 0; i <= 15; ++i) {
      const QString n = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
      QTest::newRow(qPrintable(n)) << n << QSize(-1, 41);
    }
  }

  void namedBitmapSizes() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QImage img = res::NamedBitmap(name);
    QVERIFY2(!img.isNull(), qPrintable(name));
    // A width of -1 in the row stands for a banner. Its width depends on the text, so only the
    // range 130 to 434 is checked, the same limits bannerWidthFollowsText expects.
    if (size.width() > 0)
      QCOMPARE(img.size(), size);
    else {
      QCOMPARE(img.height(), size.height());
      QVERIFY(img.width() >= 130 && img.width() <= 434);
    }
    QCOMPARE(img.format(), QImage::Format_RGB888);
    QVERIFY(!img.hasAlphaChannel());
    // Any case gives the same, already drawn picture.
    for (const QString& other : {name.toLower(), Mixed(name), QStringLiteral(" %1 ").arg(name)}) {
      // Case and surrounding spaces must be removed before the kept pictures are searched;
      // otherwise each spelling would get its own drawing and a different key.
      const QImage again = res::NamedBitmap(other);
      QVERIFY2(again.cacheKey() == img.cacheKey(), qPrintable(other));
    }
    QVERIFY2(res::NamedBitmapNames().contains(name), qPrintable(name));
  }

  void everyListedNameResolves() {
    const QStringList names = res::NamedBitmapNames();
    // Summed by family to 61, in the order of the rows in namedBitmapSizes_data. A new picture
    // needs a change here and a row there.
    QCOMPARE(names.size(), 12 + 1 + 16 + 16 + 3 + 6 + 3 + 4);
    for (const QString& n : names) QVERIFY2(!res::NamedBitmap(n).isNull(), qPrintable(n));
  }

  void unknownNamesAreNull_data() {
    QTest::addColumn<QString>("name");
    // Near misses of real names: one past either end of a range, a missing zero, a letter too many
    // or too few. They would slip through a lookup that only compares beginnings or fails to check
    // the number.
    for (const char* n :
         {"",      " ",     "A-X",   "E-M",     "A-MM",    "S16",     "S1",   "S-1",    "C16",   "C1",
          "FADE0", "FADE4", "ZADAN", "ZADANI2", "N-5050Y", "N-TELXX", "FF-X", "FF-R-E", "FF-R-", "ARROW"})
      QTest::newRow(n[0] ? n : "empty") << QString::fromLatin1(n);
  }
  void unknownNamesAreNull() {
    QFETCH(QString, name);
    QVERIFY(res::NamedBitmap(name).isNull());
  }

  void ladderRowsCarryThePrizeTable() {
    // Indexed by step, so entry 0 is a filler that the loop never reads.
    const char* const amounts[16] = {"",
                                     "1.000 Kč",
                                     "2.000 Kč",
                                     "3.000 Kč",
                                     "5.000 Kč",
                                     "10.000 Kč",
                                     "20.000 Kč",
                                     "40.000 Kč",
                                     "80.000 Kč",
                                     "160.000 Kč",
                                     "320.000 Kč",
                                     "640.000 Kč",
                                     "1,250.000 Kč",
                                     "2,500.000 Kč",
                                     "5,000.000 Kč",
                                     "10,000.000 Kč"};
    const QVector<res::art::LadderRow> rows = res::art::LadderRows();
    QCOMPARE(rows.size(), 15);
    for (int i = 0; i < rows.size(); ++i) {
      // Row 0 is step 15 and row 14 is step 1.
      const int step = 15 - i;  // step 15 at the top
      QCOMPARE(rows[i].step, step);
      QCOMPARE(rows[i].amount, QString::fromUtf8(amounts[step]));
      QCOMPARE(rows[i].safe, step == 5 || step == 10);
      QCOMPARE(res::art::LadderRowText(step),
               QStringLiteral("%1  %2").arg(step, 2, 10, QLatin1Char('0')).arg(QString::fromUtf8(amounts[step])));
    }
    QCOMPARE(res::art::LadderRowText(1), QStringLiteral("01  1.000 Kč"));
    QCOMPARE(res::art::LadderRowText(15), QStringLiteral("15  10,000.000 Kč"));
    QVERIFY(res::art::LadderRowText(0).isEmpty());
    QVERIFY(res::art::LadderRowText(16).isEmpty());
    // Rows lie inside the picture, top to bottom without overlapping.
    const QRect picture(0, 0, 170, 311);
    for (int step = 15; step >= 1; --step) {
      QVERIFY(picture.contains(res::art::LadderRowRect(step)));
      // Step 15 has no row above it to compare with.
      if (step < 15) QVERIFY(res::art::LadderRowRect(step).top() >= res::art::LadderRowRect(step + 1).bottom());
    }
  }

  void ladderHighlightsItsStepOnly_data() {
    QTest::addColumn<int>("step");
    for (int s = 0; s <= 15; ++s) QTest::newRow(qPrintable(QString::number(s))) << s;
  }
  // Step 0 lights no row, so for S00 all fifteen rows must stay under the lower limit.
  void ladderHighlightsItsStepOnly() {
    QFETCH(int, step);
    const QImage img = res::NamedBitmap(QStringLiteral("S%1").arg(step, 2, 10, QLatin1Char('0')));
    for (int row = 1; row <= 15; ++row) {
      const QRect r = res::art::LadderRowRect(row);
      const int orange = OrangePixels(img, r);
      // The limits leave a gap, so a picture between lit and unlit fails either way. For a row of
      // 3000 pixels, lit means more than 600 orange ones and unlit fewer than 300.
      if (row == step)
        QVERIFY2(orange > r.width() * r.height() / 5, qPrintable(QString::number(orange)));
      else
        QVERIFY2(orange < r.width() * r.height() / 10,
                 qPrintable(QStringLiteral("row %1 lit on S%2 (%3)").arg(row).arg(step).arg(orange)));
    }
  }

  void bannerWidthFollowsText() {
    QCOMPARE(res::art::BannerText(0), QStringLiteral("0 Kč"));
    QCOMPARE(res::art::BannerText(1), QStringLiteral("1.000 Kč"));
    QCOMPARE(res::art::BannerText(12), QStringLiteral("1,250.000 Kč"));
    QCOMPARE(res::art::BannerText(15), QStringLiteral("10,000.000 Kč"));
    for (int step = 0; step <= 15; ++step) {
      const QImage img = res::NamedBitmap(QStringLiteral("C%1").arg(step, 2, 10, QLatin1Char('0')));
      QCOMPARE(img.width(), res::art::BannerWidthFor(res::art::BannerText(step)));
    }
    // Longer amounts give wider banners, within the limits at both ends.
    const int w1 = res::NamedBitmap(QStringLiteral("C01")).width();
    const int w9 = res::NamedBitmap(QStringLiteral("C09")).width();
    const int w15 = res::NamedBitmap(QStringLiteral("C15")).width();
    // Strictly rising widths also show that these three amounts are not all cut to the same limit.
    QVERIFY(w1 < w9 && w9 < w15);
    QCOMPARE(res::art::BannerWidthFor(QString()), 130);
    QCOMPARE(res::art::BannerWidthFor(QStringLiteral("0")), 130);
    QCOMPARE(res::art::BannerWidthFor(QString(60, QLatin1Char('8'))), 434);
  }

  // White answer text must stay readable on the label area of every bar.
  void answerLabelAreaIsDarkEnough_data() {
    QTest::addColumn<QString>("name");
    for (const char* n : {"A-M", "B-M", "A-O", "D-O", "C-Z", "B-Z", "FF-M", "FF-O", "FF-Z"})
      QTest::newRow(n) << QString::fromLatin1(n);
  }
  void answerLabelAreaIsDarkEnough() {
    QFETCH(QString, name);
    const QImage img = res::NamedBitmap(name);
    // The wide bars are 640 pixels across and the others 320, so the label area ends at a
    // different column.
    const int right = img.width() == 640 ? 596 : 300;
    double worst = 1.0, sum = 0;
    int n = 0;
    for (int y = 12; y <= 29; ++y)
      for (int x = 84; x <= right; ++x) {
        // Contrast of white text, luminance 1, against this pixel, with 0.05 added to both sides.
        // Black gives 21 and white gives 1; the mean limit of 3.5 corresponds to a luminance of
        // 0.25.
        const double contrast = 1.05 / (Luminance(img.pixel(x, y)) + 0.05);
        worst = std::min(worst == 1.0 ? contrast : worst, contrast);
        sum += contrast;
        ++n;
      }
    QVERIFY2(sum / n >= 3.5, qPrintable(QStringLiteral("mean contrast %1").arg(sum / n)));
    QVERIFY2(worst >= 2.5, qPrintable(QStringLiteral("worst contrast %1").arg(worst)));
  }

  void screenPictures_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QSize>("size");
    QTest::newRow("menu bg") << "frmMenu.picBG" << QSize(800, 638);
    QTest::newRow("menu 1") << "frmMain.picMenu(1)" << QSize(69, 20);
    QTest::newRow("menu 2") << "frmMain.picMenu(2)" << QSize(135, 20);
    QTest::newRow("menu 3") << "frmMain.picMenu(3)" << QSize(152, 20);
    QTest::newRow("graph") << "frmMain.picNDivGraf" << QSize(160, 210);
    QTest::newRow("draw title") << "frmFFdraw.Image1" << QSize(591, 66);
    for (int i = 0; i < 4; ++i)
      QTest::newRow(qPrintable(QStringLiteral("butt %1").arg(i)))
          << QStringLiteral("frmFFqst.imgButt(%1)").arg(i) << QSize(42, 42);
    QTest::newRow("clear") << "frmFFqst.imgClear" << QSize(42, 42);
    QTest::newRow("confirm") << "frmFFqst.imgConfirm" << QSize(42, 42);
    QTest::newRow("correct studio") << "frmFFcorrect.Picture1" << QSize(303, 483);
    QTest::newRow("order row without letter") << "frmFFcorrect.pic" << QSize(360, 37);
    QTest::newRow("splash 1") << "frmSplash.Image1" << QSize(110, 40);
    QTest::newRow("splash 2") << "frmSplash.Image2" << QSize(233, 18);
    QTest::newRow("splash 3") << "frmSplash.Image3" << QSize(313, 45);
    QTest::newRow("tit1") << "frmCredits.tit1" << QSize(320, 279);
    QTest::newRow("tit2") << "frmCredits.tit2" << QSize(318, 297);
    QTest::newRow("tit3") << "frmCredits.tit3" << QSize(313, 301);
    QTest::newRow("credits emblem") << "frmCredits.Picture1" << QSize(107, 31);
    QTest::newRow("credits strip") << "frmCredits.Image1" << QSize(315, 27);
    for (int i = 0; i < 9; ++i)
      QTest::newRow(qPrintable(QStringLiteral("key %1").arg(i))) << QStringLiteral("frmRules.k(%1)").arg(i)
                                                                 << QSize(i == 7   ? 56
                                                                          : i == 8 ? 55
                                                                                   : 36,
                                                                          35);
    QTest::newRow("logo") << "frmRules.imgLogo" << QSize(230, 230);
    QTest::newRow("save title") << "frmSave.Image1" << QSize(640, 49);
    QTest::newRow("overwrite panel") << "frmSave.picBlock" << QSize(457, 97);
    QTest::newRow("load title") << "frmLoad.Image1" << QSize(640, 49);
  }
  void screenPictures() {
    QFETCH(QString, key);
    QFETCH(QSize, size);
    const QImage img = res::ScreenPicture(key);
    QVERIFY2(!img.isNull(), qPrintable(key));
    QCOMPARE(img.size(), size);
    QCOMPARE(img.format(), QImage::Format_RGB888);
    // Keys ignore case as well, and the other spelling must return the kept picture, not a new
    // one.
    QCOMPARE(res::ScreenPicture(key.toUpper()).cacheKey(), img.cacheKey());
    QVERIFY(res::ScreenPictureNames().contains(key));
  }

  void unknownScreenPicturesAreNull() {
    // Indexes just outside each control array, a form without a control, and a control without its
    // form.
    for (const char* k : {"", "frmMenu", "frmMenu.picXY", "frmMain.picMenu(0)", "frmMain.picMenu(4)", "frmRules.k(9)",
                          "frmFFqst.imgButt(4)", "picBG"})
      QVERIFY2(res::ScreenPicture(QString::fromLatin1(k)).isNull(), k);
  }

  // The fade clips start from these stills, so drawing them again must give
  // the very same pixels.
  void fadeStillsAreDeterministicAndRise() {
    // Below any possible sum, so the first level passes whatever its brightness.
    double previous = -1;
    for (int level = 1; level <= 3; ++level) {
      const QImage a = res::art::FadeStill(level);
      // Comparing QImages compares their pixels, not their keys, so separately drawn stills can be
      // equal.
      QCOMPARE(a, res::art::FadeStill(level));
      QCOMPARE(a, res::NamedBitmap(QStringLiteral("FADE%1").arg(level)));
      double light = 0;
      // Every second pixel in both directions is enough for a comparison. The sums need no
      // averaging because the three stills have the same size.
      for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2) light += Luminance(a.pixel(x, y));
      QVERIFY2(light > previous, qPrintable(QStringLiteral("FADE%1 is not brighter").arg(level)));
      previous = light;
    }
  }

  void arrowAndIcon() {
    const QImage arrow = res::ArrowImage();
    QVERIFY(arrow.hasAlphaChannel());
    const QPoint hot = res::ArrowCursor().hotSpot();
    QCOMPARE(hot, QPoint(res::art::kArrowHotX, res::art::kArrowHotY));
    // The tip is drawn at the hot spot and the far corner stays clear.
    QVERIFY(qAlpha(arrow.pixel(hot + QPoint(1, 2))) > 128);
    QCOMPARE(qAlpha(arrow.pixel(31, 0)), 0);
    QVERIFY(!res::ProgramIcon().isNull());
    // An icon can be non-null and still yield no pixmap, so one is actually requested.
    QVERIFY(!res::ProgramIcon().pixmap(32, 32).isNull());
  }
};

// Supplies main() with the application object that fonts, cursors and pixmaps need.
QTEST_MAIN(ArtworkTest)
#include "tst_artwork.moc"
