// Every reader of the player's folder fed with mutated inputs: it must return,
// quickly, with a result inside its bounds. The loop is seeded
// (OTAZOVNA_FUZZ_SEED, default 1) and bounded by a count of inputs per reader
// (each reader's own default, OTAZOVNA_FUZZ_TIMES times; OTAZOVNA_FUZZ_INPUTS sets one count for all), so
// every machine tries the same inputs. OTAZOVNA_FUZZ_SECONDS (default 60 per
// reader) is only a safety net that fails the run instead of letting it stall.
// A crash leaves the input in $TMPDIR/otazovna-fuzz-crash-*.bin and says so;
// corpus/<reader>/ holds the starting points, among them the inputs that once
// broke the game.
#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <random>

#include "app/frmStart2.h"
#include "app/frmStartUp.h"
#include "base/fields.h"
#include "base/spaces.h"
#include "commands.h"
#include "core/savedgame.h"
#include "media/probe.h"
#include "questions/bank.h"
#include "questions/records.h"
#include "source.h"

namespace {

// The input being tried, for the crash handler.
const QByteArray* g_current = nullptr;
char g_crashPath[512] = {};
char g_crashNote[512] = {};

void OnFatal(int sig) {
  if (g_current) {
    const int fd = ::open(g_crashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      if (::write(fd, g_current->constData(), static_cast<size_t>(g_current->size())) < 0) {
      }
      ::close(fd);
    }
    if (::write(2, g_crashNote, strlen(g_crashNote)) < 0) {
    }
  }
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

quint32 Seed() {
  bool ok = false;
  const quint32 s = qEnvironmentVariableIntValue("OTAZOVNA_FUZZ_SEED", &ok);
  return ok ? s : 1;
}
int SafetySeconds() {
  bool ok = false;
  const int s = qEnvironmentVariableIntValue("OTAZOVNA_FUZZ_SECONDS", &ok);
  return ok && s > 0 ? s : 60;
}
// The mutated inputs a reader gets after its corpus: its own default, times
// OTAZOVNA_FUZZ_TIMES (the soak run's longer reach), or OTAZOVNA_FUZZ_INPUTS for
// every reader alike (0 tries the corpus alone).
qint64 Inputs(qint64 readerDefault) {
  bool ok = false;
  const qint64 n = qEnvironmentVariableIntValue("OTAZOVNA_FUZZ_INPUTS", &ok);
  if (ok && n >= 0) return n;
  const qint64 times = qEnvironmentVariableIntValue("OTAZOVNA_FUZZ_TIMES", &ok);
  return ok && times > 0 ? readerDefault * times : readerDefault;
}
// A single input that takes this long is a stall a player would feel; real
// inputs take milliseconds, the sanitizer build on a busy machine a few times more.
constexpr qint64 kStallMs = 10000;

QList<QByteArray> Corpus(const QString& reader) {
  QList<QByteArray> out;
  QDir dir(QStringLiteral(FUZZ_CORPUS "/") + reader);
  for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(name));
    if (f.open(QIODevice::ReadOnly)) out << f.readAll();
  }
  if (out.isEmpty()) out << QByteArray();
  return out;
}

// Bytes that mean something to the readers.
const QByteArray kInteresting[] = {"\r\n", "\n",           "\r",       QByteArray(1, '\0'),
                                   "\xff", "\x81",         "\x90",     "\x98",
                                   "-",    "1-1",          "2-0",      "MPEG",
                                   "AVI",  "\t",           "F1",       "001",
                                   "000",  "\xEF\xBB\xBF", "\xff\x7f", QByteArray("\x00\x80", 2)};

class Mutator {
 public:
  explicit Mutator(quint32 seed) : gen_(seed) {}
  int Pick(int n) { return n <= 0 ? 0 : static_cast<int>(gen_() % static_cast<quint32>(n)); }

  QByteArray Mutate(QByteArray b, const QList<QByteArray>& corpus) {
    const int rounds = 1 + Pick(4);
    for (int r = 0; r < rounds; ++r) {
      const int pos = Pick(static_cast<int>(b.size()) + 1);
      switch (Pick(10)) {
        case 0:  // flip a bit
          if (!b.isEmpty()) b[std::min<int>(pos, b.size() - 1)] ^= static_cast<char>(1 << Pick(8));
          break;
        case 1:  // a random byte
          if (!b.isEmpty()) b[std::min<int>(pos, b.size() - 1)] = static_cast<char>(Pick(256));
          break;
        case 2:  // insert random bytes
          for (int i = Pick(16); i >= 0; --i) b.insert(pos, static_cast<char>(Pick(256)));
          break;
        case 3:  // delete a range
          b.remove(pos, Pick(32));
          break;
        case 4:  // cut short
          b.truncate(pos);
          break;
        case 5: {  // duplicate a range
          const QByteArray part = b.mid(pos, 1 + Pick(64));
          b.insert(Pick(static_cast<int>(b.size()) + 1), part);
          break;
        }
        case 6: {  // an interesting token
          const QByteArray& t = kInteresting[Pick(std::size(kInteresting))];
          b.insert(pos, t);
          break;
        }
        case 7: {  // splice with another corpus entry
          const QByteArray& other = corpus[Pick(corpus.size())];
          b = b.left(pos) + other.mid(Pick(static_cast<int>(other.size()) + 1));
          break;
        }
        case 8:  // a long run: endless lines and huge fields
          if (Pick(8) == 0) b.insert(pos, QByteArray(1 << (8 + Pick(10)), Pick(2) ? ' ' : '7'));
          break;
        default:  // a 16-bit value at an even place
          if (b.size() >= 2) {
            const int at = Pick(static_cast<int>(b.size()) - 1);
            const quint16 v = static_cast<quint16>(Pick(3) == 0 ? 0x8000 : Pick(65536));
            b[at] = static_cast<char>(v & 0xff);
            b[at + 1] = static_cast<char>(v >> 8);
          }
          break;
      }
    }
    return b;
  }

 private:
  std::mt19937 gen_;
};

struct Figures {
  qint64 executions = 0;
  qint64 milliseconds = 0;
};

// Runs `body` on the corpus, then on `mutations` mutated inputs.
// `body` returns an empty string when the result is sound, else what is wrong.
Figures Loop(const QString& reader, const std::function<QString(const QByteArray&)>& body, qint64 mutations) {
  const QList<QByteArray> corpus = Corpus(reader);
  // The reader's hash with a fixed seed, alike in every process: a printed seed replays the run.
  const quint32 seed = Seed() ^ static_cast<quint32>(qHash(reader, 0));
  Mutator m(seed);
  const QByteArray path = QFile::encodeName(QDir::tempPath() + "/otazovna-fuzz-crash-" + reader + ".bin");
  qstrncpy(g_crashPath, path.constData(), sizeof g_crashPath);
  QElapsedTimer clock;
  clock.start();
  Figures fig;
  qint64 slowest = 0;
  QByteArray slowestInput;
  const qint64 total = corpus.size() + mutations;
  for (qint64 i = 0; i < total; ++i) {
    if (clock.elapsed() >= SafetySeconds() * 1000LL) {
      QTest::qFail(qPrintable(QStringLiteral("fuzz %1: the safety net of %2 s ran out after %3 of %4 inputs")
                                  .arg(reader)
                                  .arg(SafetySeconds())
                                  .arg(i)
                                  .arg(total)),
                   __FILE__, __LINE__);
      return fig;
    }
    const bool fromCorpus = i < corpus.size();
    const QByteArray input = fromCorpus ? corpus[i] : m.Mutate(corpus[m.Pick(corpus.size())], corpus);
    g_current = &input;
    qsnprintf(g_crashNote, sizeof g_crashNote, "fuzz %s: seed %u, input %lld crashed; kept in %s\n", qPrintable(reader),
              Seed(), static_cast<long long>(i), g_crashPath);
    QElapsedTimer one;
    one.start();
    const QString wrong = body(input);
    if (one.elapsed() > slowest) {
      slowest = one.elapsed();
      slowestInput = input;
    }
    g_current = nullptr;
    ++fig.executions;
    if (!wrong.isEmpty()) {
      QFile keep(QString::fromLocal8Bit(g_crashPath));
      if (keep.open(QIODevice::WriteOnly)) keep.write(input);
      QTest::qFail(qPrintable(QStringLiteral("%1 (seed %2, input %3, kept in %4)")
                                  .arg(wrong)
                                  .arg(Seed())
                                  .arg(i)
                                  .arg(QString::fromLocal8Bit(g_crashPath))),
                   __FILE__, __LINE__);
      return fig;
    }
  }
  fig.milliseconds = clock.elapsed();
  // The summary is the same on every machine; the times are said apart from it.
  qInfo("fuzz %s: %lld inputs (%lld from the corpus), seed %u, 0 findings", qPrintable(reader),
        static_cast<long long>(fig.executions), static_cast<long long>(corpus.size()), Seed());
  qInfo("fuzz %s: took %lld ms, slowest input %lld ms", qPrintable(reader), static_cast<long long>(fig.milliseconds),
        static_cast<long long>(slowest));
  if (slowest > kStallMs) {
    const QString kept = QDir::tempPath() + "/otazovna-fuzz-slow-" + reader + ".bin";
    QFile keep(kept);
    if (keep.open(QIODevice::WriteOnly)) keep.write(slowestInput);
    QTest::qFail(qPrintable(QStringLiteral("an input took %1 ms (kept in %2)").arg(slowest).arg(kept)), __FILE__,
                 __LINE__);
  }
  return fig;
}

bool Put(const QString& path, const QByteArray& b) {
  QFile::remove(path);
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

}  // namespace

class tst_fuzz : public QObject {
  Q_OBJECT
  QTemporaryDir tmp_;
  QString File(const QString& name) const { return tmp_.path() + "/" + name; }

 private slots:
  void initTestCase() {
    for (int sig : {SIGSEGV, SIGFPE, SIGBUS, SIGILL, SIGABRT}) ::signal(sig, OnFatal);
    qst::SetQuiet(true);  // the parser's messages are not wanted here
    QVERIFY(tmp_.isValid());
  }

  void questionRecord() {
    Loop(
        "question",
        [this](const QByteArray& in) -> QString {
          const auto r = qbank::ParseQuestion(in);
          if (qbank::Serialize(r).size() != qbank::kQuestionRecordSize) return "serialized size";
          if (!Put(File("q.qst"), in)) return "cannot write the input";
          const auto read = qbank::ReadQuestionFile(File("q.qst"));
          if (!read || read->QuestionText != r.QuestionText || read->Corrected != r.Corrected)
            return "file read differs";
          if (r.QuestionText.size() > 250 || r.Author.size() > 30) return "a field grew";
          return {};
        },
        Inputs(8000));
  }

  void orderingRecord() {
    Loop(
        "ordering",
        [this](const QByteArray& in) -> QString {
          const auto r = qbank::ParseQualifier(in);
          if (qbank::Serialize(r).size() != qbank::kQualifierRecordSize) return "serialized size";
          if (!Put(File("f.qst"), in)) return "cannot write the input";
          const auto read = qbank::ReadQualifierFile(File("f.qst"));
          if (!read || read->CorrectOrder != r.CorrectOrder) return "file read differs";
          if (r.CorrectOrder.size() != 4) return "order is not four characters";
          return {};
        },
        Inputs(8000));
  }

  void slotRecord() {
    Loop(
        "slot",
        [this](const QByteArray& in) -> QString {
          const auto r = saves::Parse(in);
          if (saves::Serialize(r).size() != saves::kSavedGameRecordSize) return "serialized size";
          if (!Put(File("01.sav"), in)) return "cannot write the input";
          const auto read = saves::ReadSlot(File("01.sav"));
          if (!read || read->bytesRead != std::min<int>(in.size(), saves::kSavedGameRecordSize)) return "bytes read";
          if (!saves::WriteSlot(File("01.sav"), read->record)) return "cannot write the slot back";
          return {};
        },
        Inputs(600));
  }

  void rotationLog() {
    Loop(
        "log",
        [this](const QByteArray& in) -> QString {
          if (!Put(File("01.log"), in)) return "cannot write the input";
          const QStringList recent = qbank::ReadRotationLog(File("01.log"));
          if (recent.size() != qbank::kRecentSize) return "not 50 entries";
          for (const QString& e : recent)
            if (e.size() > qbank::kLogLineKeep) return "an entry longer than a number";
          if (!qbank::WriteRotationLog(File("01.log"), "123", recent)) return "cannot rewrite";
          const QStringList again = qbank::ReadRotationLog(File("01.log"));
          if (again.front() != "123" || again.mid(1) != recent.mid(0, 49)) return "rewrite lost entries";
          return {};
        },
        Inputs(600));
  }

  void startDat() {
    Loop(
        "start",
        [this](const QByteArray& in) -> QString {
          if (!Put(File("start.dat"), in)) return "cannot write the input";
          const StartChoice c = ReadStartFile(File("start.dat"));
          if (c.valid && !(c.mode >= QLatin1Char('0') && c.mode <= QLatin1Char('9'))) return "mode is no digit";
          const StartChoice direct = ParseStartLine(in.left(in.indexOf('\n') < 0 ? in.size() : in.indexOf('\n')));
          if (in.size() < 60000 && (direct.valid != c.valid || direct.dontAsk != c.dontAsk))
            return "file and line differ";
          return {};
        },
        Inputs(10000));
  }

  void gfxIni() {
    Loop(
        "gfxini",
        [this](const QByteArray& in) -> QString {
          if (!Put(File("gfx.ini"), in)) return "cannot write the input";
          const auto f = ReadAnimationFormat(File("gfx.ini"));
          if (f.extension != "mpg" && f.extension != "avi") return "no format";
          // Up to the limit the whole first line decides; only spaces around it are ignored.
          QByteArray line = in.left(in.indexOf('\n') < 0 ? in.size() : in.indexOf('\n'));
          if (line.indexOf('\r') >= 0) line.truncate(line.indexOf('\r'));
          if (line.size() < 60000 && (f.extension == "mpg") != TrimSpaces(line).endsWith("MPEG"))
            return "format differs from the first line";
          return {};
        },
        Inputs(10000));
  }

  void questionSources() {
    Loop(
        "source",
        [](const QByteArray& in) -> QString {
          QList<qst::SourceError> errors;
          const auto rows = qst::ParseSource("in.tsv", in, &errors);
          for (const auto& row : rows) {
            if (!fields::FitsCp1250(row.question) || row.question.size() > 250) return "row text does not fit";
            for (const QString& a : row.answers)
              if (!fields::FitsCp1250(a) || a.size() > 50) return "answer does not fit";
            if (row.line < 1) return "row without a line";
          }
          for (const auto& e : errors)
            if (e.line < 0) return "error without a line";
          return {};
        },
        Inputs(20000));
  }

  void clipsAndSounds() {
    // FFmpeg's probe runs in the game's process: it must come back on anything.
    Loop(
        "media",
        [this](const QByteArray& in) -> QString {
          const QString path = File(in.startsWith("RIFF") ? "m.wav" : "m.mpg");
          if (!Put(path, in)) return "cannot write the input";
          media::ProbePlayable(path);
          return {};
        },
        Inputs(1000));
  }
};

QTEST_GUILESS_MAIN(tst_fuzz)
#include "tst_fuzz.moc"
