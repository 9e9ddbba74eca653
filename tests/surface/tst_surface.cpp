// The screens at the output's size: sized screenshots through the driver, the
// fitted surface, and the pictures drawn again at the size they are shown at.
#include <QGuiApplication>
#include <QImage>
#include <QThreadPool>
#include <QtTest>

#include "maingame/simrun.h"
#include "resources/bitmaps.h"
#include "ui/surface.h"

namespace {

int Luma(QRgb c) {
  return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c)) / 1000;
}

struct Edges {
  int count = 0;
  double meanWidth = 0;
};

// The strong edges along the rows of `r`: every step from dark (luma 70 or
// less) to bright (170 or more), or back, whose pixels in between change one
// way only. Its width is the number of pixels in between: 0 or 1 for a sharp
// edge, 2 to 3 for an edge of a 4x smooth enlargement.
Edges StrongEdges(const QImage& img, const QRect& r) {
  constexpr int kDark = 70, kBright = 170;
  Edges e;
  long total = 0;
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = r.left(); x < r.right(); ++x) {
      const int from = Luma(row[x]), next = Luma(row[x + 1]);
      const bool rising = from <= kDark && next > kDark, falling = from >= kBright && next < kBright;
      if (!rising && !falling) continue;
      int x2 = x + 1, prev = from;
      for (; x2 <= r.right(); ++x2) {
        const int v = Luma(row[x2]);
        if (v <= kDark || v >= kBright || (rising ? v < prev : v > prev)) break;
        prev = v;
      }
      if (x2 > r.right()) continue;
      const int end = Luma(row[x2]);
      if (rising ? end >= kBright : end <= kDark) {
        ++e.count;
        total += x2 - x - 1;
      }
    }
  }
  e.meanWidth = e.count ? double(total) / e.count : 0;
  return e;
}

// Mean difference of two pictures over a rectangle, per channel, 0 ... 255.
double MeanDifference(const QImage& a, const QImage& b, const QRect& r) {
  long sum = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return double(sum) / (3.0 * r.width() * r.height());
}

QImage Load(const QString& path) {
  return QImage(path).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class SurfaceTest : public QObject {
  Q_OBJECT

 private slots:
  void fittedSurface_data() {
    QTest::addColumn<QSize>("surfacePx");
    QTest::addColumn<QSize>("output");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("window 1:1") << QSize(640, 480) << QSize(640, 480) << QRect(0, 0, 640, 480);
    QTest::newRow("1024 x 768, 1.6x") << QSize(640, 480) << QSize(1024, 768) << QRect(0, 0, 1024, 768);
    QTest::newRow("1920 x 1080, bars both sides") << QSize(640, 480) << QSize(1920, 1080) << QRect(240, 0, 1440, 1080);
    QTest::newRow("3840 x 2160") << QSize(640, 480) << QSize(3840, 2160) << QRect(480, 0, 2880, 2160);
    QTest::newRow("taller than wide, bars above and below")
        << QSize(640, 480) << QSize(1000, 1000) << QRect(0, 125, 1000, 750);
    QTest::newRow("odd leftover pixel") << QSize(640, 480) << QSize(1281, 960) << QRect(0, 0, 1280, 960);
    QTest::newRow("no output") << QSize(640, 480) << QSize(0, 0) << QRect();
  }
  void fittedSurface() {
    QFETCH(QSize, surfacePx);
    QFETCH(QSize, output);
    QFETCH(QRect, expected);
    QCOMPARE(FittedSurface(QSizeF(surfacePx) * 15.0, output), expected);
  }

  // At 4x the ladder's amounts and the answer bars' letters are drawn at that
  // size: their edges are about a pixel wide, where an enlargement of the 1:1
  // picture gives 3 to 4, and the picture is neither that enlargement nor a
  // pixel-replicated one.
  void sizedShotIsDrawnAtItsSize() {
    ProgramFolder f;
    const QString one = f.dir + "/one.png", four = f.dir + "/four.png", same = f.dir + "/same.png";
    const SimResult r = RunSim(
        f.dir, "show frmMain\nwait 9000\nshot " + one + "\nshot " + four + " 2560 1920\nshot " + same + " 640 480\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Dump() + r.stderrText));
    QVERIFY(r.Index("shot " + four + " 2560 1920") >= 0);
    const QImage a = Load(one), b = Load(four);
    QCOMPARE(a.size(), QSize(640, 480));
    QCOMPARE(b.size(), QSize(2560, 1920));
    // The window's size through the sized form is the 1:1 picture.
    QCOMPARE(Load(same), a);

    const QImage smooth = a.scaled(b.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage blocky = a.scaled(b.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const struct {
      const char* what;
      QRect at1;  // in the 1:1 picture
    } regions[] = {{"ladder", QRect(470, 8, 160, 280)}, {"answer bars", QRect(0, 392, 640, 84)}};
    for (const auto& region : regions) {
      const QRect at4(region.at1.topLeft() * 4, region.at1.size() * 4);
      const Edges sharp = StrongEdges(b, at4), stretched = StrongEdges(smooth, at4);
      const QString seen = QStringLiteral("%1: %2 edges %3 px wide; smoothly enlarged %4 edges %5 px wide")
                               .arg(region.what)
                               .arg(sharp.count)
                               .arg(sharp.meanWidth)
                               .arg(stretched.count)
                               .arg(stretched.meanWidth);
      QVERIFY2(sharp.count >= 200, qPrintable(seen));
      qInfo("%s", qPrintable(seen));  // the figures, for the record
      QVERIFY2(sharp.meanWidth <= 1.2, qPrintable(seen));
      QVERIFY2(stretched.meanWidth >= 2.5, qPrintable(seen));  // the measure tells the two apart
      QVERIFY2(MeanDifference(b, blocky, at4) > 2, region.what);
      QVERIFY2(MeanDifference(b, smooth, at4) > 2, region.what);
    }
  }

  // The ladder panel meets the question bar without a notch: the bar's rim
  // and its glow look the same just left of the panel and under it.
  void ladderMeetsQuestionBar() {
    ProgramFolder f;
    const QList<QSize> sizes{{1024, 768}, {1440, 1080}, {2560, 1920}};
    QString script = "show frmMain\nwait 9000\n";
    for (const QSize& s : sizes)
      script += QStringLiteral("shot %1/%2.png %2 %3\n").arg(f.dir).arg(s.width()).arg(s.height());
    const SimResult r = RunSim(f.dir, script);
    QVERIFY2(r.exitCode == 0, qPrintable(r.Dump() + r.stderrText));
    for (const QSize& s : sizes) {
      const QImage img = Load(QStringLiteral("%1/%2.png").arg(f.dir).arg(s.width()));
      QCOMPARE(img.size(), s);
      const double k = s.width() / 640.0;
      // The panel's left edge is at x 456, the bar's top rim at y 310 (1:1).
      const int outside = int(450 * k), under = int(480 * k);
      int worst = 0;
      for (int y = int(300 * k); y <= int(316 * k); ++y)
        worst = std::max(worst, std::abs(Luma(img.pixel(outside, y)) - Luma(img.pixel(under, y))));
      QVERIFY2(
          worst <= 16,
          qPrintable(
              QStringLiteral("%1 x %2: rows differ by up to %3 in luma").arg(s.width()).arg(s.height()).arg(worst)));
    }
  }

  // The save notice's two lines, drawn larger, keep the descenders of the
  // second one ("správném zodpovězení" has two p's).
  void saveNoticeKeepsItsDescenders() {
    ProgramFolder f;
    const QString shot = f.dir + "/notice.png";
    const SimResult r = RunSim(f.dir,
                               "show frmMain\nwait 9000\nclick picMenu(0)\nwait 2000\nclick picMenu(2)\n"
                               "wait 1500\nshot " +
                                   shot + " 1024 768\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Dump() + r.stderrText));
    QVERIFY(r.Index("visible frmMain.picUlozeni 1") >= 0);
    const QImage img = Load(shot);
    // The label's box ends at y 406 of the 1:1 surface, 649.6 here; below it
    // lies only the notice's blue panel unless a descender reaches in.
    int ink = 0;
    for (int y = 651; y <= 656; ++y)
      for (int x = 183; x <= 836; ++x)
        if (Luma(img.pixel(x, y)) > 150) ++ink;
    QVERIFY2(ink > 5, qPrintable(QString::number(ink)));
  }

  // The menu's background hangs out of the screen on every side; in full
  // screen the bars beside the surface stay black on both sides.
  void barsStayBlack() {
    ProgramFolder f;
    const QString wide = f.dir + "/wide.png";
    const SimResult r = RunSim(f.dir, "show frmMenu\nwait 2000\nshot " + wide + " 1920 1080\n");
    QVERIFY2(r.exitCode == 0, qPrintable(r.Dump() + r.stderrText));
    const QImage img = Load(wide);
    QCOMPARE(img.size(), QSize(1920, 1080));
    for (const QRect bar : {QRect(0, 0, 240, 1080), QRect(1680, 0, 240, 1080)}) {
      int lit = 0;
      for (int y = bar.top(); y <= bar.bottom(); y += 3)
        for (int x = bar.left(); x <= bar.right(); ++x)
          if (img.pixel(x, y) != qRgb(0, 0, 0)) ++lit;
      QVERIFY2(lit == 0, qPrintable(QStringLiteral("%1 lit pixels in the bar at x %2").arg(lit).arg(bar.left())));
    }
    // ... and the surface between them shows the background.
    QVERIFY(img.pixel(250, 20) != qRgb(0, 0, 0) || img.pixel(1670, 1060) != qRgb(0, 0, 0));
  }

  void driverRefusesBadSizes_data() {
    QTest::addColumn<QString>("args");
    QTest::newRow("one number") << "1920";
    QTest::newRow("zero") << "0 480";
    QTest::newRow("negative") << "640 -1";
    QTest::newRow("not a number") << "wide 480";
    QTest::newRow("larger than 8K") << "9000 480";
  }
  void driverRefusesBadSizes() {
    QFETCH(QString, args);
    ProgramFolder f;
    const SimResult r = RunSim(f.dir, "show frmMenu\nshot " + f.dir + "/x.png " + args + "\n", SimExpect::Anything);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(!QFile::exists(f.dir + "/x.png"));
  }

  // ---- the pictures at a size --------------------------------------------------
  void pictureAtSize() {
    const QImage bar = res::NamedBitmap("A-M");
    const QString source = res::PictureSource(bar);
    QVERIFY(!source.isEmpty());
    // At its own size the drawing is the 1:1 picture (up to the rounding of
    // its antialiasing).
    const QImage same = res::PictureAt(source, bar.size());
    QCOMPARE(same.size(), bar.size());
    const double apart = MeanDifference(same, bar.convertToFormat(QImage::Format_RGB32), bar.rect());
    QVERIFY2(apart < 1.0, qPrintable(QString::number(apart)));
    // At a size: exactly that size, drawn once and then taken from the cache.
    const QSize big(bar.width() * 9 / 4, bar.height() * 9 / 4);
    const QImage drawn = res::PictureAt(source, big);
    QCOMPARE(drawn.size(), big);
    const qint64 drawnSoFar = res::PicturesDrawnAtSize();
    QCOMPARE(res::PictureAt(source, big), drawn);
    QCOMPARE(res::PicturesDrawnAtSize(), drawnSoFar);
    // A window of it is that part of the whole (up to the same rounding).
    const QRect part(40, 10, 300, 50);
    const QImage window = res::PictureAt(source, big, part);
    QCOMPARE(window.size(), part.size());
    const double off = MeanDifference(window, drawn.copy(part), window.rect());
    QVERIFY2(off < 1.0, qPrintable(QString::number(off)));
    // The ladder stops where the question bar in front of it begins.
    const QImage ladder = res::NamedBitmap("S07");
    const QImage tall = res::PictureAt(res::PictureSource(ladder), ladder.size() * 2);
    QCOMPARE(tall.size(), QSize(ladder.width() * 2, 296 * 2));
    // Screen pictures too; an image of no source has none.
    QVERIFY(!res::PictureSource(res::ScreenPicture("frmMenu.picBG")).isEmpty());
    QVERIFY(res::PictureSource(QImage(4, 4, QImage::Format_RGB32)).isEmpty());
    QVERIFY(res::PictureAt(QStringLiteral("named:NO-SUCH"), big).isNull());
  }

  // The cache keeps to its budget however many sizes are asked for.
  void cacheKeepsToItsBudget() {
    for (int step = 0; step <= 15; ++step) {
      const QImage ladder = res::NamedBitmap(QStringLiteral("S%1").arg(step, 2, 10, QChar('0')));
      for (const double scale : {2.25, 4.5}) {
        const QImage img = res::PictureAt(res::PictureSource(ladder), (QSizeF(ladder.size()) * scale).toSize());
        QVERIFY(!img.isNull());
        QVERIFY(res::PictureCacheBytes() <= res::kPictureCacheBudget);
      }
    }
    QVERIFY(res::PictureCacheBytes() > 0);
  }

  // Drawing ahead for the next screen takes only the room the cache has left:
  // the standing screen's pictures stay, what does not fit is not drawn, what
  // fits is there for the next paint without drawing it again, and once the
  // program ends nothing more is drawn.
  void drawingAheadKeepsWhatStands() {
    res::FitPictureCacheTo(QSize(640, 480));
    const QString bg = res::PictureSource(res::ScreenPicture("frmMenu.picBG"));
    const QSize standing(3600, 2871);  // 41 MB of the 56
    QVERIFY(!res::PictureAt(bg, standing).isNull());
    QVERIFY(!res::DrawAhead(bg, QSize(3200, 2552)));  // 33 MB more: no room
    QThreadPool::globalInstance()->waitForDone();
    QVERIFY(res::PictureCacheBytes() <= res::PictureCacheBudget());
    QVERIFY(!res::PictureAt(bg, standing, {}, res::PictureWait::Later).isNull());
    QVERIFY(res::PictureAt(bg, QSize(3200, 2552), {}, res::PictureWait::Later).isNull());
    res::DrawPicturesNow();  // the refused one, asked for Later, is drawn as the window would

    const QImage bar = res::NamedBitmap("B-M");
    const QSize next = bar.size() * 3;
    const QRect part(10, 5, 200, 40);
    QVERIFY(res::DrawAhead(res::PictureSource(bar), next, part));
    QThreadPool::globalInstance()->waitForDone();
    const qint64 drawn = res::PicturesDrawnAtSize();
    const QImage ready = res::PictureAt(res::PictureSource(bar), next, part, res::PictureWait::Later);
    QCOMPARE(ready.size(), part.size());
    QCOMPARE(res::PicturesDrawnAtSize(), drawn);
    QVERIFY(res::PictureCacheBytes() <= res::PictureCacheBudget());

    // A large one is drawn in bands that make the same picture as one drawing.
    const QSize large(1800, 1436);
    const QRect most(0, 1, 1800, 1435);
    const QImage inOne = res::PictureAt(bg, large).copy(most);
    QVERIFY(res::DrawAhead(bg, large, most));
    QThreadPool::globalInstance()->waitForDone();
    const QImage inBands = res::PictureAt(bg, large, most, res::PictureWait::Later);
    QCOMPARE(inBands.size(), most.size());
    const double apart = MeanDifference(inBands, inOne, inBands.rect());
    QVERIFY2(apart < 0.05, qPrintable(QString::number(apart)));

    const qint64 beforeEnd = res::PicturesDrawnAtSize();
    res::StopDrawing();
    QVERIFY(res::DrawAhead(res::PictureSource(bar), bar.size() * 4));
    QVERIFY(res::DrawAhead(bg, QSize(2400, 1914)));  // in bands
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(res::PicturesDrawnAtSize(), beforeEnd);
    QVERIFY(!res::PicturesBeingDrawn());
  }
};

QTEST_MAIN(SurfaceTest)
#include "tst_surface.moc"
