// The display-mode switch on a test display: which sizes are asked for, with
// what request, and what comes back at the end.
#include <QTest>

#include "media/display.h"

// addColumn and QFETCH carry the mode list through QVariant, which needs this registration. It
// stays outside the anonymous namespace because the macro specialises a Qt template at global
// scope.
Q_DECLARE_METATYPE(std::vector<DisplayMode>)

namespace {

using Modes = std::vector<DisplayMode>;

// Ownership goes to display::Install; the returned pointer is borrowed, to read the record of
// queries and changes. It is taken before the move, since afterwards the unique_ptr is null.
TestDisplayModes* InstallTest(QSize current, Modes modes) {
  auto d = std::make_unique<TestDisplayModes>(current, std::move(modes));
  TestDisplayModes* raw = d.get();
  display::Install(std::move(d));
  return raw;
}

// A typical list: several depths and rates of the same sizes, the last one unusual.
const Modes kDesktop = {{640, 480, 8, 60},   {640, 480, 32, 60},   {800, 600, 16, 60}, {800, 600, 32, 75},
                        {1024, 768, 32, 60}, {1280, 1024, 32, 60}, {720, 576, 32, 50}, {1024, 768, 16, 85}};

}  // namespace

class DisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void setScreenMode_data() {
    QTest::addColumn<Modes>("modes");
    QTest::addColumn<QSize>("request");
    QTest::addColumn<bool>("changes");
    QTest::newRow("offered, several depths") << kDesktop << QSize(640, 480) << true;
    // 1024 x 768 is also the size the display starts with, and one change is still expected: a
    // request equal to the current size is not skipped.
    QTest::newRow("offered as the last mode") << kDesktop << QSize(1024, 768) << true;
    QTest::newRow("width alone matches") << kDesktop << QSize(640, 600) << false;
    QTest::newRow("height alone matches") << kDesktop << QSize(800, 480) << false;
    QTest::newRow("turned round") << Modes{{768, 1024, 32, 60}} << QSize(1024, 768) << false;
    QTest::newRow("no modes at all") << Modes{} << QSize(640, 480) << false;
  }
  void setScreenMode() {
    QFETCH(Modes, modes);
    QFETCH(QSize, request);
    QFETCH(bool, changes);
    TestDisplayModes* d = InstallTest(QSize(1024, 768), modes);
    display::SetScreenMode(request.width(), request.height());
    // The whole list is read, up to the first index that does not exist.
    QCOMPARE(d->queries, static_cast<int>(modes.size()) + 1);
    if (!changes) {
      QCOMPARE(d->changes.size(), size_t{0});
      QCOMPARE(d->Current(), QSize(1024, 768));
      return;
    }
    QCOMPARE(d->changes.size(), size_t{1});
    const DisplayMode& c = d->changes[0];
    QCOMPARE(QSize(c.width, c.height), request);
    // Only width and height are asked for; the rest is the last mode read, unrequested.
    QCOMPARE(c.fields, 0x180000u);
    // With kDesktop the last mode is {1024, 768, 16, 85}, so even a 640 x 480 request carries 16
    // bits and 85 Hz. back() is reached only by rows that expect a change, and their list is not
    // empty.
    QCOMPARE(c.bitsPerPixel, modes.back().bitsPerPixel);
    QCOMPARE(c.frequency, modes.back().frequency);
    QCOMPARE(d->Current(), request);
  }

  void restoreDesktop_data() {
    QTest::addColumn<int>("sirka");
    QTest::addColumn<int>("vyska");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QSize>("expected");  // empty: no change
    QTest::newRow("full screen from 1024 x 768") << 1024 << 768 << true << QSize(1024, 768);
    QTest::newRow("full screen from 1280 x 1024") << 1280 << 1024 << true << QSize(1280, 1024);
    QTest::newRow("landscape size, window mode") << 1024 << 768 << false << QSize();
    QTest::newRow("landscape size not offered") << 1920 << 1080 << true << QSize();
    QTest::newRow("window mode: nothing stored") << 0 << 0 << false << QSize();
    QTest::newRow("nothing stored, flag set") << 0 << 0 << true << QSize();
    QTest::newRow("by height 768") << 0 << 768 << false << QSize(1024, 768);
    // Here the width does not exceed the height, so the height picks the size: 600 gives 800 x 600
    // although the flag is off.
    QTest::newRow("by height 600") << 600 << 600 << false << QSize(800, 600);
    QTest::newRow("by height 576") << 0 << 576 << true << QSize(720, 576);
    QTest::newRow("portrait, by height 1024") << 768 << 1024 << false << QSize(1280, 1024);
    QTest::newRow("other height") << 0 << 900 << false << QSize();
  }
  void restoreDesktop() {
    QFETCH(int, sirka);
    QFETCH(int, vyska);
    QFETCH(bool, full);
    QFETCH(QSize, expected);
    // The display starts at 640 x 480, a size no row expects back, so a restored size cannot be
    // mistaken for the starting one.
    TestDisplayModes* d = InstallTest(QSize(640, 480), kDesktop);
    display::RestoreDesktop(sirka, vyska, full);
    // A default QSize is -1 x -1, which isEmpty() reports as empty.
    if (expected.isEmpty()) {
      QCOMPARE(d->changes.size(), size_t{0});
    } else {
      QCOMPARE(d->changes.size(), size_t{1});
      QCOMPARE(QSize(d->changes[0].width, d->changes[0].height), expected);
    }
  }

  void withoutDisplayNothingHappens() {
    // Replaces the display left by earlier tests with none. The calls below must return without
    // one, and Modes() must still answer: an empty current size and no mode at index 0.
    display::Install(nullptr);
    display::SetScreenMode(640, 480);
    display::RestoreDesktop(1024, 768, true);
    QVERIFY(display::Modes().Current().isEmpty());
    DisplayMode m;
    QVERIFY(!display::Modes().Mode(0, &m));
  }
};

QTEST_GUILESS_MAIN(DisplayTest)
#include "tst_display.moc"
