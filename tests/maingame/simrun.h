#pragma once
// Runs the headless driver on a small program folder and reads its journal.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <array>

#include "core/savedgame.h"
#include "questions/records.h"

struct JournalLine {
  qint64 t;
  QString event;
};

struct SimResult {
  int exitCode = -1;
  QList<JournalLine> lines;
  QString stderrText;
  // Time of the first event containing `text` at or after index `from`; -1 if none.
  qint64 At(const QString& text, int from = 0) const {
    const int i = Index(text, from);
    return i < 0 ? -1 : lines[i].t;
  }
  int Index(const QString& text, int from = 0) const {
    for (int i = std::max(0, from); i < lines.size(); ++i)
      if (lines[i].event.contains(text)) return i;
    return -1;
  }
  int Count(const QString& text) const {
    int n = 0;
    for (const auto& l : lines) n += l.event.contains(text) ? 1 : 0;
    return n;
  }
  QString Dump() const {
    QString s;
    for (const auto& l : lines) s += QString::number(l.t) + " " + l.event + "\n";
    return s;
  }
};

inline SimResult RunSim(const QString& dir, const QString& script, bool bare = true) {
  QProcess p;
  QStringList args{"--dir", dir};
  if (bare) args << "--bare";
  p.start(QStringLiteral(OTAZOVNA_SIM), args);
  p.waitForStarted();
  p.write(script.toUtf8());
  p.closeWriteChannel();
  p.waitForFinished(120000);
  SimResult r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.stderrText = QString::fromUtf8(p.readAllStandardError());
  static const QRegularExpression re(QStringLiteral("^(\\d+) (.*)$"));
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
    const auto m = re.match(line);
    if (m.hasMatch()) r.lines.push_back({m.captured(1).toLongLong(), m.captured(2)});
  }
  return r;
}

// A program folder with one question per level (number 001, right answer B)
// and every clip and sound present as a placeholder file.
struct ProgramFolder {
  QTemporaryDir tmp;
  QString dir;
  ProgramFolder() {
    dir = tmp.path();
    for (const char* sub : {"qst", "logs", "save", "gfx", "sfx"}) QDir(dir).mkpath(sub);
    for (const char* clip : {"aud", "ex", "fade1", "fade2", "fade3", "ff-int", "lights-r2", "lights-r3", "lights-st",
                             "odpocet", "r1", "r23", "r4", "tel"})
      Touch(QStringLiteral("gfx/%1.mpg").arg(clip));
    for (const char* s : {"50-50",  "aud",    "bgm1", "bgm2",    "bgm3",    "bgm4",    "ex",   "ff", "ff-cor",
                          "ff-int", "ff-let", "ff-r", "klakson", "lights",  "lights2", "menu", "r1", "r2",
                          "r3",     "r4",     "sel",  "tel",     "tel-end", "w1",      "w23",  "w4", "zb"})
      Touch(QStringLiteral("sfx/%1.wav").arg(s));
    QFile ini(dir + "/gfx.ini");
    ini.open(QIODevice::WriteOnly);
    ini.write("MPEG\r\n");
    for (int level = 1; level <= 15; ++level)
      AddQuestion(level, 1, QStringLiteral("Otázka úrovně %1?").arg(level), "B");
  }
  void Touch(const QString& rel) {
    QFile f(dir + "/" + rel);
    f.open(QIODevice::WriteOnly);
  }
  void AddQuestion(int level, int number, const QString& text, const QString& letter,
                   std::array<int16_t, 4> shares = {0, 0, 0, 0}) {
    qbank::QuestionRecord r;
    r.PercentA = shares[0];
    r.PercentB = shares[1];
    r.PercentC = shares[2];
    r.PercentD = shares[3];
    r.QuestionText = text;
    r.AnswerA = "první";
    r.AnswerB = "druhá";
    r.AnswerC = "třetí";
    r.AnswerD = "čtvrtá";
    r.CorrectLetter = letter;
    r.Author = "Redakce Otazovny";
    r.Corrected = -1;
    QVERIFY(qbank::WriteQuestionFile(
        dir + QStringLiteral("/qst/%1-%2.qst").arg(level, 2, 10, QChar('0')).arg(number, 3, 10, QChar('0')), r));
  }
  void WriteSlot(int slot, int nextQuestion, const QString& name, int16_t fifty = -1, int16_t audience = -1,
                 int16_t phone = -1) {
    saves::SavedGameRecord r;
    r.SavedName = name;
    r.NextQuestion = static_cast<int16_t>(nextQuestion);
    r.SavedDate = "16.12.2026";
    r.SavedTime = "09:05";
    r.AudienceLeft = audience;
    r.FiftyFiftyLeft = fifty;
    r.PhoneLeft = phone;
    QVERIFY(saves::WriteSlot(saves::SlotPath(dir, slot), r));
  }
  QString Path(const QString& rel) const { return dir + "/" + rel; }
};

// The lines every script of a bare run starts with: what the start-up would have set.
inline QString Preamble(int countPerLevel = 1) {
  QString s = "set frmStartUp.FormatAnimace mpg\n";
  for (int i = 1; i <= 20; ++i) s += QStringLiteral("set frmStartUp.PocetOtazek(%1) %2\n").arg(i).arg(countPerLevel);
  return s;
}

// Resumes a game at `step` from slot 1 and shows the main game.
inline QString ResumeAt(ProgramFolder& f, int step, const QString& beforeShow = QString()) {
  f.WriteSlot(1, step, "Hráč");
  return Preamble() + "set frmLoad.NactenaHra -1\nset frmLoad.LoadPos 1\n" + beforeShow + "show frmMain\n";
}
