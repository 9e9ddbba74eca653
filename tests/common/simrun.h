#pragma once
// Runs the headless driver (OTAZOVNA_SIM) on a program folder and reads its
// journal back: one helper for every test that reads a journal.
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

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

// `bare`: nothing is shown until the script says "show"; `options` go to the
// driver's command line as they are.
inline SimResult RunSim(const QString& dir, const QString& script, bool bare, const QStringList& options = {}) {
  QProcess p;
  QStringList args{"--dir", dir};
  if (bare) args << "--bare";
  args << options;
  p.start(QStringLiteral(OTAZOVNA_SIM), args);
  SimResult r;
  if (!p.waitForStarted(10000)) return r;
  p.write(script.toUtf8());
  p.closeWriteChannel();
  if (!p.waitForFinished(120000)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.stderrText = QString::fromUtf8(p.readAllStandardError());
  static const QRegularExpression re(QStringLiteral("^(\\d+) (.*)$"));
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
    const auto m = re.match(line);
    if (m.hasMatch()) r.lines.push_back({m.captured(1).toLongLong(), m.captured(2)});
  }
  return r;
}
