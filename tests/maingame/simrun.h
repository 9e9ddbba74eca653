#pragma once
// Small program folders for the main game and bare runs of the driver on them.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <array>

#include "common/simrun.h"
#include "core/manifest.h"
#include "core/savedgame.h"
#include "questions/records.h"

// The bare runs of the main game.
inline SimResult RunSim(const QString& dir, const QString& script, SimExpect expect = SimExpect::Clean,
                        std::source_location where = std::source_location::current()) {
  return RunSim(dir, script, true, expect, {}, where);
}

// A program folder with one question per level (number 001, right answer B)
// and every clip and sound present as a placeholder file.
struct ProgramFolder {
  QTemporaryDir tmp;
  QString dir;
  ProgramFolder() {
    dir = tmp.path();
    for (const char* sub : {"qst", "logs", "save", "gfx", "sfx"}) QDir(dir).mkpath(sub);
    for (const QString& clip : manifest::Clips()) Touch(QStringLiteral("gfx/%1.mpg").arg(clip));
    for (const QString& sound : manifest::Sounds()) Touch(QStringLiteral("sfx/%1.wav").arg(sound));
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
  // A qualifier question of group 1 ... 5, `order` the right order of the letters.
  void AddQualifier(int group, int number, const QString& text, const QStringList& answers, const QString& order) {
    qbank::QualifierQuestionRecord r;
    r.QuestionText = text;
    r.AnswerA = answers.value(0);
    r.AnswerB = answers.value(1);
    r.AnswerC = answers.value(2);
    r.AnswerD = answers.value(3);
    r.CorrectOrder = order;
    r.Author = "Redakce Otazovny";
    r.Corrected = -1;
    QVERIFY(qbank::WriteQualifierFile(dir + QStringLiteral("/qst/F%1-%2.qst").arg(group).arg(number, 3, 10, QChar('0')),
                                      r));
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
  // Leaves the file at `rel` in place but unreadable: mode 000, or for root
  // (whom modes do not stop) a link to a file every read of which fails.
  void MakeUnreadable(const QString& rel) {
    const QString path = Path(rel);
    if (::geteuid() != 0) {
      QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
      return;
    }
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
  }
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
