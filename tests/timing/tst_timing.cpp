// The virtual clock: timers, pauses and pending events behave as the screens
// expect of them, to the millisecond.
#include <QTest>
#include <vector>

#include "media/runtime.h"
#include "media/virtual_backend.h"

namespace {

Runtime g_rt;
VirtualTime* g_time = nullptr;

void RunTo(qint64 t) {
  while (g_time->Step(t)) g_rt.RunPending();
  g_rt.RunPending();
}

// The journal as a list of events.
struct Lines {
  QStringList events;
  void Write(qint64, const QString& event) { events << event; }
};

}  // namespace

class TimingTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void timersRepeatRestartAndStop();
  void pauseHoldsTicksAndInputUntilItEnds();
  void doEventsRunsPendingWorkInsideAHandler();
  void queuedRandomValuesComeFirst();
  void endStopsEverythingAndReturns();  // last: the runtime stays ended
};

void TimingTest::initTestCase() {
  auto time = std::make_unique<VirtualTime>();
  g_time = time.get();
  g_rt.Install(std::move(time), std::make_unique<VirtualMedia>(), std::make_unique<VirtualDialogs>(),
               std::make_unique<VirtualPointer>(), std::make_unique<VirtualRandom>(),
               std::make_unique<VirtualCalendar>());
}

void TimingTest::timersRepeatRestartAndStop() {
  const qint64 t0 = g_time->Now();
  std::vector<qint64> ticks;
  GameTimer t(g_rt, "t", 300, false);
  t.OnTick = [&] { ticks.push_back(g_time->Now() - t0); };
  GameTimer never(g_rt, "never", 0, true);  // an interval of 0 never ticks
  never.OnTick = [&] { QFAIL("a timer without an interval ticked"); };
  t.Start();
  RunTo(t0 + 650);
  QCOMPARE(ticks, (std::vector<qint64>{300, 600}));
  // Changing the interval restarts the count from now.
  t.SetInterval(100);
  RunTo(t0 + 850);
  QCOMPARE(ticks, (std::vector<qint64>{300, 600, 750, 850}));
  t.Stop();
  RunTo(t0 + 2000);
  QCOMPARE(ticks.size(), size_t(4));
  // A tick that stops its own timer ends it; one that restarts it counts anew.
  ticks.clear();
  const qint64 t1 = g_time->Now();
  int n = 0;
  t.OnTick = [&] {
    ticks.push_back(g_time->Now() - t1);
    if (++n == 2) t.SetInterval(500);
    if (n == 3) t.Stop();
  };
  t.SetInterval(100);
  t.Start();
  RunTo(t1 + 5000);
  QCOMPARE(ticks, (std::vector<qint64>{100, 200, 700}));
}

void TimingTest::pauseHoldsTicksAndInputUntilItEnds() {
  auto& rt = g_rt;
  const qint64 t0 = g_time->Now();
  std::vector<QString> events;
  GameTimer t(g_rt, "t", 100, false);
  t.OnTick = [&] { events.push_back(QStringLiteral("tick %1").arg(g_time->Now() - t0)); };
  GameTimer once(g_rt, "once", 50, false);
  once.OnTick = [&] {
    once.Stop();
    events.push_back(QStringLiteral("pause from %1").arg(g_time->Now() - t0));
    // Input arriving during the pause waits for it to end.
    g_time->DuringPause = [&](qint64) {
      rt.PostInput([&] { events.push_back(QStringLiteral("input %1").arg(g_time->Now() - t0)); });
    };
    rt.Pause(400);
    g_time->DuringPause = nullptr;
    events.push_back(QStringLiteral("pause over %1").arg(g_time->Now() - t0));
  };
  t.Start();
  once.Start();
  RunTo(t0 + 600);
  t.Stop();
  // The ticks due at 100 ... 400 come once, after the pause; the count goes on from there.
  const std::vector<QString> expected = {"pause from 50", "pause over 450", "input 450", "tick 450", "tick 550"};
  QCOMPARE(events, expected);
}

void TimingTest::doEventsRunsPendingWorkInsideAHandler() {
  auto& rt = g_rt;
  std::vector<QString> order;
  GameTimer t(g_rt, "t", 10, false);
  t.OnTick = [&] {
    t.Stop();
    rt.Post([&] { order.push_back("posted"); });
    order.push_back("before");
    rt.DoEvents();
    order.push_back("after");
  };
  t.Start();
  RunTo(g_time->Now() + 20);
  QCOMPARE(order, (std::vector<QString>{"before", "posted", "after"}));
}

void TimingTest::queuedRandomValuesComeFirst() {
  VirtualRandom r;
  r.Queue(0.25f);
  r.Queue(0.75f);
  r.Randomize();  // reseeding keeps the queue
  QCOMPARE(r.Rnd(), 0.25f);
  QCOMPARE(r.Rnd(), 0.75f);
  for (int i = 0; i < 1000; ++i) {
    const float v = r.Rnd();
    QVERIFY(v >= 0.0f && v < 1.0f);
  }
}

void TimingTest::endStopsEverythingAndReturns() {
  auto& rt = g_rt;
  Lines journal;
  rt.SetJournal([&journal](qint64 t, const QString& event) { journal.Write(t, event); });
  int endedWith = -1;
  rt.SetEndHook([&](int code) { endedWith = code; });
  std::vector<QString> order;
  GameTimer t(rt, "t", 10, false);
  t.OnTick = [&] {
    order.push_back("tick");
    rt.Post([&] { order.push_back("posted"); });
    rt.End(7);
    // End returns to its caller, which goes back to the event loop.
    order.push_back("returned");
    rt.Log("after the end");
  };
  t.Start();
  RunTo(g_time->Now() + 100);
  rt.PostInput([&] { order.push_back("input"); });
  RunTo(g_time->Now() + 100);
  // One tick: nothing posted, no input and no further tick runs after the end.
  QCOMPARE(order, (std::vector<QString>{"tick", "returned"}));
  QCOMPARE(endedWith, 7);
  QCOMPARE(rt.ExitCode(), 7);
  QVERIFY(rt.Ended());
  QCOMPARE(journal.events, QStringList{"exit"});
  rt.SetJournal(nullptr);
}

QTEST_GUILESS_MAIN(TimingTest)
#include "tst_timing.moc"
