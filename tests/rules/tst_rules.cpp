// The rules screen: opened from the menu, it runs its presentation by itself
// for 31 s, takes no input, and hands the menu back.
#include <QRegularExpression>
#include <QTest>

#include "simrun.h"

namespace {

// The menu on its own, the rules opened 10 ms in: every time below counts from that click.
const QString kOpenRules = QStringLiteral("show frmMenu\nwait 10\nclick lblPrav\n");
constexpr qint64 kOpened = 10;

// A field of a dump line: text="..." with its escapes undone, or picture=NAME.
QString Field(const QString& dump, const QString& name) {
  const QRegularExpression quoted(" " + name + "=\"((?:[^\"\\\\]|\\\\.)*)\"");
  if (const auto m = quoted.match(dump); m.hasMatch()) {
    QString v = m.captured(1);
    v.replace("\\n", "\n").replace("\\\"", "\"").replace("\\\\", "\\");
    return v;
  }
  const QRegularExpression plain(" " + name + "=(\\S*)");
  const auto p = plain.match(dump);
  return p.hasMatch() ? p.captured(1) : QStringLiteral("<none>");
}

// The dump of a control at time t, or empty.
QString DumpAt(const SimResult& r, const QString& control, qint64 t) {
  for (const auto& l : r.lines)
    if (l.t == t && l.event.startsWith("dump " + control + " ")) return l.event;
  return {};
}

}  // namespace

class RulesTest : public QObject {
  Q_OBJECT

 private slots:
  void everyStepAtItsTime();
  void legendRowsInThenOutLastFirst();
  void keysAndClicksChangeNothing();
  void theMenuIsActiveAgainAfterwards();
};

void RulesTest::everyStepAtItsTime() {
  // What the text and the ladder show at moments between the steps.
  const QString first = QStringLiteral("Máte před sebou 15 otázek.");
  const QString safe = first + "\n\n" + QStringLiteral("Bíle jsou vyznačeny záchytné body.");
  const QString fifthAndTenth = safe + "\n" + QStringLiteral("To je otázka pátá a desátá.");
  const QString lifelines = QStringLiteral("Máte k dispozici 3 nápovědy:\n");
  const QString fifty = lifelines + QStringLiteral("\n-  50:50");
  const QString phone = fifty + QStringLiteral("\n-  přítel na telefonu");
  const QString audience = phone + QStringLiteral("\n-  pomoc publika");
  const QString once = audience + QStringLiteral(
                                      "\n\nNápovědy můžete použít kdykoli budete chtít, ale každou z nich můžete v "
                                      "průběhu hry použít pouze jednou.");
  const QString stop =
      QStringLiteral("Hru můžete kdykoliv ukončit, pokud už definitivně nebyla označena odpověď u následující otázky.");
  const QString keys = QStringLiteral("Hru můžete ovládat myší nebo na klávesnici:");
  const struct {
    qint64 at;  // ms after the click
    QString text;
    const char* ladder;
  } moments[] = {
      {100, "", "S00"},         {300, first, "S01"},      {1000, first, "S08"},         {1700, first, "S15"},
      {2000, safe, "S00"},      {3400, safe, "S00"},      {4000, fifthAndTenth, "S05"}, {5000, fifthAndTenth, "S10"},
      {6100, "", "S00"},        {7000, lifelines, "S00"}, {7500, fifty, "S00"},         {8500, phone, "S00"},
      {10000, audience, "S00"}, {12000, once, "S00"},     {14600, "", "S00"},           {15000, stop, "S00"},
      {19300, "", "S00"},       {20000, keys, "S00"},     {25000, keys, "S00"},         {30990, keys, "S00"},
  };
  QString script = kOpenRules;
  qint64 now = kOpened;
  for (const auto& m : moments) {
    script += QStringLiteral("wait %1\ndump lblPravidla\ndump picStup\n").arg(kOpened + m.at - now);
    now = kOpened + m.at;
  }
  script += "wait 100\n";
  const SimResult r = RunSim(ProgramFolder().dir, script);
  QVERIFY2(r.exitCode == 0, qPrintable(r.Dump() + r.stderrText));
  for (const auto& m : moments) {
    const qint64 t = kOpened + m.at;
    const QString text = DumpAt(r, "frmRules.lblPravidla", t);
    QVERIFY2(!text.isEmpty(), qPrintable(QStringLiteral("no dump at %1\n").arg(m.at) + r.Dump()));
    QCOMPARE(Field(text, "text"), m.text);
    QCOMPARE(Field(DumpAt(r, "frmRules.picStup", t), "picture"), QString::fromLatin1(m.ladder));
  }
  // The ladder climbs one step per 100 ms, from S01 at 250 ms to S15 at 1650 ms.
  for (int step = 1; step <= 15; ++step)
    QCOMPARE(r.At(QStringLiteral("picture frmRules.picStup S%1").arg(step, 2, 10, QLatin1Char('0'))),
             kOpened + 150 + 100 * step);
  // The busy pointer from the first step to the last, then the arrow and the close.
  QCOMPARE(r.At("activate frmRules"), kOpened);
  QCOMPARE(r.At("cursor busy"), kOpened);
  QCOMPARE(r.At("cursor arrow"), kOpened + 31000);
  QCOMPARE(r.At("close frmRules"), kOpened + 31000);
  QCOMPARE(r.Count("cursor "), 2);
}

void RulesTest::legendRowsInThenOutLastFirst() {
  const SimResult r = RunSim(ProgramFolder().dir, kOpenRules + "wait 31100\n");
  QVERIFY2(r.exitCode == 0, qPrintable(r.Dump() + r.stderrText));
  const int opened = r.Index("activate frmRules");
  QVERIFY(opened >= 0);
  QCOMPARE(r.At("visible frmRules.Line1 1", opened), kOpened + 21200);
  const struct {
    int row;
    qint64 in, out;
  } rows[] = {{0, 21200, 30950}, {1, 21350, 30900}, {2, 21500, 30850}, {3, 21650, 30800}, {4, 21800, 30750},
              {5, 21950, 30700}, {6, 22100, 30650}, {7, 22250, 30600}, {8, 22400, 30550}};
  for (const auto& row : rows) {
    for (const char* part : {"k", "l"}) {
      const QString name = QStringLiteral("frmRules.%1(%2)").arg(QLatin1String(part)).arg(row.row);
      QCOMPARE(r.At("visible " + name + " 1", opened), kOpened + row.in);
      QCOMPARE(r.At("visible " + name + " 0", opened), kOpened + row.out);
    }
  }
  // The line of the heading stays to the end.
  QCOMPARE(r.At("visible frmRules.Line1 0", opened), -1);
}

void RulesTest::keysAndClicksChangeNothing() {
  // Keys and clicks all through the presentation, and two that wait in the
  // last pause and would land on the menu if they outlived the rules screen.
  const QString busy = QStringLiteral(
      "wait 500\nkey Enter\nkey Esc\nclick picStup\n"
      "wait 3000\nkey A\ntype x\nkey F5\nclick lblPravidla\nclick k(0)\n"
      "wait 10000\nkey Space\nclick imgLogo\nkey Shift+Esc\n"
      "wait 9000\nclick l(3)\nkey Delete\n"
      "wait 8475\nkey Esc\nclick lblPravidla\n"
      "wait 100\ndump picMenu\ndump picSetNew\n");
  const SimResult quiet = RunSim(ProgramFolder().dir, kOpenRules + "wait 31100\n");
  const SimResult r = RunSim(ProgramFolder().dir, kOpenRules + busy);
  QVERIFY2(r.exitCode == 0, qPrintable(r.Dump() + r.stderrText));
  QVERIFY(!r.stderrText.contains("error"));
  // The presentation runs exactly as without input.
  auto screenEvents = [](const SimResult& s) {
    QStringList out;
    for (const auto& l : s.lines)
      if (l.event.startsWith("picture frmRules") || l.event.startsWith("visible frmRules") ||
          l.event.startsWith("cursor") || l.event.startsWith("close") || l.event.startsWith("activate"))
        out << QString::number(l.t) + " " + l.event;
    return out;
  };
  QCOMPARE(screenEvents(r), screenEvents(quiet));
  // The clicks reached the rules screen, which does nothing with them; the
  // two that waited went nowhere when it closed.
  QVERIFY(r.Index("click frmRules.picStup") >= 0);
  QVERIFY(r.Index("click frmRules.k(0) ignored") >= 0);
  QCOMPARE(r.Count("input dropped"), 3);  // Esc pressed, Esc released, the click
  QCOMPARE(r.Count("click frmMenu"), 1);  // only the one that opened the rules
  QVERIFY(r.Index("dump frmMenu.picMenu visible=1 enabled=1") >= 0);
  QVERIFY(r.Index("dump frmMenu.picSetNew visible=0") >= 0);
  QCOMPARE(r.Index("close frmMenu"), -1);
  QCOMPARE(r.Index("stop frmMenu.WMPintro"), -1);
}

void RulesTest::theMenuIsActiveAgainAfterwards() {
  // The pointer rests on the rules entry when it is clicked (bold); after the
  // rules the menu's activation makes it plain, and the menu takes the mouse again.
  const SimResult r = RunSim(ProgramFolder().dir,
                             "show frmMenu\nwait 10\nmove lblPrav\nclick lblPrav\nwait 31100\n"
                             "dump lblPrav\nmove lblNova\ndump lblNova\nclick lblPrav\nwait 300\ndump lblPravidla\n");
  QVERIFY2(r.exitCode == 0, qPrintable(r.Dump() + r.stderrText));
  QCOMPARE(r.At("activate frmMenu", r.Index("close frmRules")), kOpened + 31000);
  QVERIFY(r.Index("dump frmMenu.lblPrav ") >= 0);
  QCOMPARE(Field(r.lines[r.Index("dump frmMenu.lblPrav ")].event, "bold"), QStringLiteral("0"));
  QCOMPARE(Field(r.lines[r.Index("dump frmMenu.lblNova ")].event, "bold"), QStringLiteral("1"));
  // A second opening runs the presentation again from its start.
  const int second = r.Index("show frmRules", r.Index("close frmRules"));
  QVERIFY(second > 0);
  QCOMPARE(Field(r.lines[r.Index("dump frmRules.lblPravidla", second)].event, "text"),
           QStringLiteral("Máte před sebou 15 otázek."));
}

QTEST_GUILESS_MAIN(RulesTest)
#include "tst_rules.moc"
