// The virtual monkey: random sessions through the headless driver, from the
// first dialog to the credits, with random keys, clicks and waits, on program
// folders damaged at random. Each session is checked for what must always
// hold; a failing session prints its seed, and OTAZOVNA_MONKEY_SEED=<that seed>
// OTAZOVNA_MONKEY_SESSIONS=1 replays exactly it.
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTest>
#include <random>

#include "simrun.h"

namespace {

int EnvInt(const char* name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok ? v : fallback;
}

const char* const kKeys[] = {"A",  "B",   "C",     "D",         "Enter",   "Esc", "Delete", "F5",     "F6",
                             "F7", "F10", "Space", "Backspace", "Shift+A", "1",   "2",      "Alt+F4", "X"};
const char* const kControls[] = {"lblNova",    "lblNacist",  "lblKonec",   "lblPravidla",  "lblA",         "lblB",
                                 "lblC",       "lblD",       "Option1",    "Option2",      "Check1",       "Command1",
                                 "lblSet(0)",  "lblSet(1)",  "picNoSaved", "ImageLine(1)", "lblNameCheck", "txtJmeno",
                                 "imgN5050",   "imgNTel",    "imgNDiv",    "lblKonecHry",  "lblUlozit",    "picMenu(1)",
                                 "picMenu(2)", "picMenu(3)", "picUlozeni", "picSave(0)",   "picSave(4)",   "picLoad(0)",
                                 "picLoad(3)", "lblANO",     "lblNE"};
struct Outside {
  QString link;  // the name in the folder that pointed here
  QString path;
  QByteArray bytes;
  mode_t mode;
};

mode_t ModeOf(const QString& p) {
  struct stat st {};
  return ::lstat(QFile::encodeName(p).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QByteArray Bytes(const QString& p) {
  QFile f(p);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

class Session {
 public:
  explicit Session(quint32 seed) : seed_(seed), gen_(seed) {}
  int Pick(int n) { return static_cast<int>(gen_() % static_cast<quint32>(n)); }
  bool Chance(int percent) { return Pick(100) < percent; }

  // Damages the folder at random; files outside the folder that links point to are remembered.
  void Damage(ProgramFolder& f, const QString& outsideDir) {
    const int harms = Pick(4);
    for (int h = 0; h < harms; ++h) {
      switch (Pick(12)) {
        case 0:
          QFile::remove(f.Path(QStringLiteral("gfx/%1.mpg").arg(manifest::Clips()[Pick(manifest::Clips().size())])));
          break;
        case 1: {  // a clip of random bytes or a cut one
          QFile c(f.Path(QStringLiteral("gfx/%1.mpg").arg(manifest::Clips()[Pick(manifest::Clips().size())])));
          c.remove();  // the monkey itself never writes through a link it made
          c.open(QIODevice::WriteOnly | QIODevice::Truncate);
          QByteArray junk(1 + Pick(4096), '\0');
          for (auto& b : junk) b = static_cast<char>(Pick(256));
          c.write(junk);
          break;
        }
        case 2:
          ::mkfifo(QFile::encodeName(f.Path(QStringLiteral("qst/%1-002.qst").arg(1 + Pick(15), 2, 10, QChar('0'))))
                       .constData(),
                   0644);
          break;
        case 3:
          QDir(f.Path("qst")).mkdir(QStringLiteral("%1-003.qst").arg(1 + Pick(15), 2, 10, QChar('0')));
          break;
        case 4:
          QFile::link("/dev/zero", f.Path(QStringLiteral("qst/%1-004.qst").arg(1 + Pick(15), 2, 10, QChar('0'))));
          break;
        case 5:
          LinkOutside(f.Path(QStringLiteral("logs/%1.log").arg(1 + Pick(15), 2, 10, QChar('0'))), outsideDir);
          break;
        case 6:
          LinkOutside(f.Path("start.dat"), outsideDir);
          break;
        case 7:
          LinkOutside(f.Path(QStringLiteral("save/%1.sav").arg(1 + Pick(9), 2, 10, QChar('0'))), outsideDir);
          break;
        case 8: {  // a long log line
          QFile l(f.Path(QStringLiteral("logs/%1.log").arg(1 + Pick(15), 2, 10, QChar('0'))));
          l.remove();
          if (l.open(QIODevice::WriteOnly)) {
            l.write("001");
            l.resize(1 + Pick(8 * 1024 * 1024));
          }
          break;
        }
        case 9: {  // random bytes in a settings file or a slot
          const QString names[] = {"start.dat", "gfx.ini", "save/01.sav", "save/05.sav", "qst/03-001.qst"};
          QFile s(f.Path(names[Pick(5)]));
          s.remove();
          s.open(QIODevice::WriteOnly | QIODevice::Truncate);
          QByteArray junk(Pick(600), '\0');
          for (auto& b : junk) b = static_cast<char>(Pick(Chance(50) ? 256 : 64) + (Chance(50) ? 0 : 32));
          s.write(junk);
          break;
        }
        case 10:
          QFile::remove(f.Path(QStringLiteral("qst/%1-001.qst").arg(1 + Pick(15), 2, 10, QChar('0'))));
          break;
        default:
          f.WriteSlot(1 + Pick(9), Pick(20) - 2, "Opice", Chance(50) ? -1 : 0, Chance(50) ? -1 : 0,
                      Chance(50) ? -1 : 0);
          break;
      }
    }
  }

  QString Script(ProgramFolder& f) {
    QString s;
    for (int i = Pick(4); i > 0; --i) s += QStringLiteral("answer %1\n").arg(Chance(80) ? "Yes" : "No");
    // Most sessions pass the notices and start a game; the rest wander from the first dialog.
    // The start-up takes 1.4 s, each notice page offers its prompt after 1.5 s; half of the games skip the qualifier.
    if (Chance(75)) {
      s += "wait 3000\nkey Space\nwait 1600\nkey Space\nwait 600\n";
      if (Chance(25)) {
        // Go on with a stored game (the folder may hold one, or a damaged one, or none).
        const int row = Pick(9);
        if (Chance(70)) f.WriteSlot(row + 1, 2 + Pick(14), "Opice", Chance(50) ? -1 : 0, -1, Chance(50) ? -1 : 0);
        s += QStringLiteral("poke lblNacist\nwait 600\npoke picLoad(%1)\nwait 9000\n").arg(row);
      } else {
        s += "poke lblNova\n";
        if (Chance(50)) s += "poke lblSet(1)\n";
        s += "type Opice\nkey Enter\n";
      }
      // Ask to save and answer: the folder's questions all take B.
      if (Chance(40))
        s += QStringLiteral(
                 "wait 12000\npoke picMenu(1)\nwait 500\npoke picMenu(2)\nwait 3000\npoke picUlozeni\nwait 300\n"
                 "poke lblB\nwait 16000\npoke picSave(%1)\nwait 6000\n")
                 .arg(Pick(9));
    }
    const int steps = 20 + Pick(120);
    for (int i = 0; i < steps; ++i) {
      const int what = Pick(100);
      if (what < 40)
        s += QStringLiteral("key %1\n").arg(kKeys[Pick(std::size(kKeys))]);
      else if (what < 65)
        s += QStringLiteral("poke %1\n").arg(kControls[Pick(std::size(kControls))]);
      else if (what < 70)
        s += QStringLiteral("answer %1\n").arg(Chance(70) ? "Yes" : "No");
      else if (what < 73)
        s += "state\n";
      else
        s += QStringLiteral("wait %1\n").arg(Chance(70) ? 50 + Pick(3000) : 5000 + Pick(30000));
    }
    // Towards the credits: leave whatever is up, then the menu's way out.
    for (int i = 0; i < 4; ++i)
      s += "key Esc\nwait 20000\npoke lblKonec\nwait 20000\nkey Space\nwait 3000\nkey Space\nwait 3000\n";
    s += "state\n";
    return s;
  }

  void LinkOutside(const QString& inFolder, const QString& outsideDir) {
    const QString target = QStringLiteral("%1/outside-%2").arg(outsideDir).arg(outside_.size());
    QFile t(target);
    t.open(QIODevice::WriteOnly);
    t.write("do not touch\r\n");
    t.close();
    ::chmod(QFile::encodeName(target).constData(), Chance(50) ? 0600 : 0444);
    QFile::remove(inFolder);
    if (QFile::link(target, inFolder)) outside_.push_back({inFolder, target, Bytes(target), ModeOf(target)});
  }

  // What must hold whatever the player did; empty when all holds.
  QString Check(const SimResult& r, const QString& dir) const {
    if (r.exitCode != 0) return QStringLiteral("driver ended with %1: %2").arg(r.exitCode).arg(r.stderrText.trimmed());
    QStringList open;
    int cursor = 0;
    int step = 0, secured = 0;
    QMap<QString, int> used;                // lifeline icons turned to their used form, per main game screen
    QMap<QString, bool> resumedSinceSaved;  // per slot: its game was taken up again and not stored anew
    static const QRegularExpression kUsedIcon(QStringLiteral(" N-(5050|DIV|TEL)X$"));
    for (const JournalLine& l : r.lines) {
      const QString& e = l.event;
      if (e.startsWith("show ")) {
        if (!open.contains(e.mid(5))) open << e.mid(5);
      } else if (e.startsWith("close ")) {
        open.removeAll(e.mid(6));
        if (e == "close frmMain") used.clear();
      } else if (e.startsWith("cursor ")) {
        cursor += e.contains("hide") ? -1 : e.contains("show") ? 1 : 0;
      } else if ((e.startsWith("key ") || e.startsWith("click ")) && open.isEmpty() && !r.lines.isEmpty()) {
        return QStringLiteral("input at %1 ms with no screen up").arg(l.t);
      } else if (e.startsWith("state frmMain.HodnotaOtazky=")) {
        step = e.section('=', 1).toInt();
      } else if (e.startsWith("state frmMain.HodnotaOtazkyShow=")) {
        secured = e.section('=', 1).toInt();
        if (secured > step && step > 0)
          return QStringLiteral("secured step %1 above the step %2 at %3 ms").arg(secured).arg(step).arg(l.t);
      } else if (e.startsWith("saved ")) {
        resumedSinceSaved[e.mid(6)] = false;
      } else if (e.startsWith("resumed ")) {
        // A stored game goes on once: the slot is gone as soon as its game is on again.
        if (resumedSinceSaved.value(e.mid(8)))
          return QStringLiteral("%1 resumed twice at %2 ms").arg(e.mid(8)).arg(l.t);
        resumedSinceSaved[e.mid(8)] = true;
      } else if (e.startsWith("picture frmMain.") && kUsedIcon.match(e).hasMatch()) {
        const QString icon = e.section(' ', -1);
        if (++used[icon] > 1) return QStringLiteral("lifeline %1 used twice at %2 ms").arg(icon).arg(l.t);
      }
    }
    const bool ended = !r.lines.isEmpty() && r.lines.back().event == "exit";
    // Only the animation and the credits hide the pointer, each once while it is up.
    const int hiders = static_cast<int>(open.count("frmAnim") + open.count("frmCredits"));
    if (cursor > 0 || cursor < -hiders) return QStringLiteral("pointer hides and shows off by %1").arg(cursor);
    if (!ended && open.isEmpty()) return QStringLiteral("no screen up at the end");
    for (auto it = resumedSinceSaved.cbegin(); it != resumedSinceSaved.cend(); ++it)
      if (it.value() && QFileInfo::exists(dir + "/" + it.key()))
        return QStringLiteral("%1 still there after its game was resumed").arg(it.key());
    for (const Outside& o : outside_)
      if (Bytes(o.path) != o.bytes || ModeOf(o.path) != o.mode)
        return QStringLiteral("%1 (linked as %2) changed: mode %3 -> %4, %5 -> %6 bytes")
            .arg(o.path, o.link)
            .arg(o.mode, 0, 8)
            .arg(ModeOf(o.path), 0, 8)
            .arg(o.bytes.size())
            .arg(Bytes(o.path).size());
    return {};
  }

 private:
  quint32 seed_;
  std::mt19937 gen_;
  std::vector<Outside> outside_;
};

}  // namespace

class tst_monkey : public QObject {
  Q_OBJECT
 private slots:
  void sessions() {
    // The work is a count of seeds, the same on every machine; the clock is only a
    // safety net that names a stall before CTest's own limit would.
    const quint32 first = static_cast<quint32>(EnvInt("OTAZOVNA_MONKEY_SEED", 1));
    const int sessions = EnvInt("OTAZOVNA_MONKEY_SESSIONS", 200);
    const int safetySeconds = EnvInt("OTAZOVNA_MONKEY_SECONDS", 600);
    QElapsedTimer clock;
    clock.start();
    int done = 0, ended = 0, played = 0, resumed = 0, saved = 0;
    for (int i = 0; i < sessions; ++i) {
      if (clock.elapsed() > safetySeconds * 1000LL)
        QFAIL(qPrintable(QStringLiteral("the safety net of %1 s ran out after %2 of %3 sessions (next seed %4)")
                             .arg(safetySeconds)
                             .arg(done)
                             .arg(sessions)
                             .arg(first + static_cast<quint32>(i))));
      const quint32 seed = first + static_cast<quint32>(i);
      Session s(seed);
      ProgramFolder f;
      QTemporaryDir outside;
      if (s.Chance(70)) Put(f.Path("start.dat"), "1-1\r\n");
      s.Damage(f, outside.path());
      const QString script = s.Script(f);
      // The monkey judges the run itself (exit status included); a hang ends at the run's own limit.
      const SimResult r = RunSim(f.dir, script, false, SimExpect::Anything);
      const QString wrong = s.Check(r, f.dir);
      if (!wrong.isEmpty()) {
        qWarning("monkey: seed %u failed: %s", seed, qPrintable(wrong));
        QFAIL(qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(wrong)));
      }
      ++done;
      if (!r.lines.isEmpty() && r.lines.back().event == "exit") ++ended;
      if (r.Index("show frmMain") >= 0) ++played;
      if (r.Index("resumed ") >= 0) ++resumed;
      if (r.Index("saved ") >= 0) ++saved;
    }
    // The summary is the same on every machine; the time is said apart from it.
    qInfo(
        "monkey: %d sessions (seeds %u ... %u), %d reached the main game, %d saved a game, %d resumed one, "
        "%d the end of the program, 0 findings",
        done, first, first + static_cast<quint32>(std::max(0, done - 1)), played, saved, resumed, ended);
    qInfo("monkey: took %lld ms", static_cast<long long>(clock.elapsed()));
    QCOMPARE(done, sessions);
  }

 private:
  static void Put(const QString& path, const QByteArray& b) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(b);
  }
};

QTEST_GUILESS_MAIN(tst_monkey)
#include "tst_monkey.moc"
