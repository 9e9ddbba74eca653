#pragma once
// Runs the headless driver (OTAZOVNA_SIM) on a program folder and reads its
// journal back: one helper for every test that reads a journal.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <source_location>

struct JournalLine {
  qint64 t;
  QString event;
};

struct SimResult {
  int exitCode = -1;  // -1: the driver crashed or hung
  QList<JournalLine> lines;
  QString stderrText;

  // Events are found by how they start: "show frmMenu" finds "show frmMenu"
  // but not "click frmMenu.show". Index: the first at or after `from`, or -1.
  int Index(const QString& prefix, int from = 0) const {
    for (int i = std::max(0, from); i < lines.size(); ++i)
      if (lines[i].event.startsWith(prefix)) return i;
    return -1;
  }
  // Time of that event; -1 if none.
  qint64 At(const QString& prefix, int from = 0) const {
    const int i = Index(prefix, from);
    return i < 0 ? -1 : lines[i].t;
  }
  int Count(const QString& prefix) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const JournalLine& l) { return l.event.startsWith(prefix); }));
  }
  // For a word inside an event: a field of a dump, a screen's name anywhere.
  int IndexContaining(const QString& text, int from = 0) const {
    for (int i = std::max(0, from); i < lines.size(); ++i)
      if (lines[i].event.contains(text)) return i;
    return -1;
  }
  qint64 AtContaining(const QString& text, int from = 0) const {
    const int i = IndexContaining(text, from);
    return i < 0 ? -1 : lines[i].t;
  }
  int CountContaining(const QString& text) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const JournalLine& l) { return l.event.contains(text); }));
  }
  QString Dump() const {
    QString s;
    for (const auto& l : lines) s += QString::number(l.t) + " " + l.event + "\n";
    return s;
  }
};

// How a run may end. By default it must end with status 0 and without an
// "error" line in its journal, and a run that does not fails the test at the
// caller's line; a test that provokes an error or a status says Anything and
// checks the outcome itself.
enum class SimExpect { Clean, Anything };

// With OTAZOVNA_JOURNAL_DIR set, every run's script, status and journal are
// appended to a file per test function there, the program folder's path
// written as $DIR: two trees run alike when their journal folders compare
// equal (diff -r), which is how a reshaping shows it changed no behaviour.
inline void RecordJournal(const QString& dir, const QString& script, const QStringList& args, const SimResult& r) {
  const QString folder = qEnvironmentVariable("OTAZOVNA_JOURNAL_DIR");
  if (folder.isEmpty()) return;
  QString name = QString::fromLocal8Bit(QTest::currentAppName()).section('/', -1) + "." +
                 QString::fromLatin1(QTest::currentTestFunction() ? QTest::currentTestFunction() : "none");
  QFile out(folder + "/" + name + ".journal");
  if (!out.open(QIODevice::Append)) return;
  QString text = "== " + QString::fromLatin1(QTest::currentDataTag() ? QTest::currentDataTag() : "") + " " +
                 args.join(' ') + "\n" + script + "\n-- status " + QString::number(r.exitCode) + "\n" + r.Dump();
  out.write(text.replace(dir, QStringLiteral("$DIR")).toUtf8());
}

// `bare`: nothing is shown until the script says "show"; `options` go to the
// driver's command line as they are.
inline SimResult RunSim(const QString& dir, const QString& script, bool bare, SimExpect expect = SimExpect::Clean,
                        const QStringList& options = {}, std::source_location where = std::source_location::current()) {
  QProcess p;
  QStringList args{"--dir", dir};
  if (bare) args << "--bare";
  args << options;
  p.start(QStringLiteral(OTAZOVNA_SIM), args);
  SimResult r;
  if (p.waitForStarted(10000)) {
    p.write(script.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
      p.kill();
      p.waitForFinished();
    } else {
      r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
      r.stderrText = QString::fromUtf8(p.readAllStandardError());
      static const QRegularExpression re(QStringLiteral("^(\\d+) (.*)$"));
      for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const auto m = re.match(line);
        if (m.hasMatch()) r.lines.push_back({m.captured(1).toLongLong(), m.captured(2)});
      }
    }
  }
  RecordJournal(dir, script, args, r);
  if (expect == SimExpect::Clean) {
    const int error = r.Index(QStringLiteral("error "));
    if (r.exitCode != 0 || error >= 0)
      QTest::qFail(
          qPrintable(QStringLiteral("the driver ended with status %1%2\n%3%4")
                         .arg(r.exitCode)
                         .arg(error >= 0 ? QStringLiteral(" after \"") + r.lines[error].event + "\"" : QString())
                         .arg(r.stderrText)
                         .arg(r.Dump().right(4000))),
          where.file_name(), static_cast<int>(where.line()));
  }
  return r;
}
