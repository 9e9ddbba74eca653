// The manifest decides what the generators make: the rule that holds a
// generator's recipes against it, and each real generator, built around
// recipes that disagree with it, stopping loudly before it writes a file.
// The game's constants for the clips and sounds are the manifest's lines, and
// the paths they give are the files the game has always opened.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "core/manifest.h"
#include "core/media_names.h"
#include "core/prizes.h"
#include "media/folders.h"

class ManifestTest : public QObject {
  Q_OBJECT

 private slots:
  void coverage_data() {
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("recipes");
    QTest::addColumn<QStringList>("unmade");
    QTest::addColumn<QStringList>("unlisted");
    QTest::addColumn<QStringList>("doubled");
    QTest::addColumn<QStringList>("gaps");
    const QStringList none;
    QTest::newRow("same names, other order")
        << QStringList{"r1", "aud", "zb"} << QStringList{"zb", "r1", "aud"} << none << none << none << none;
    QTest::newRow("nothing listed, nothing made") << none << none << none << none << none << none;
    QTest::newRow("a listed name without a recipe")
        << QStringList{"r1", "zb"} << QStringList{"r1"} << QStringList{"zb"} << none << none
        << QStringList{"\"zb\" is in core/media_files.txt but has no recipe"};
    QTest::newRow("a recipe for a name not listed")
        << QStringList{"r1"} << QStringList{"r1", "r5"} << none << QStringList{"r5"} << none
        << QStringList{"\"r5\" has a recipe but is not in core/media_files.txt"};
    QTest::newRow("both ways at once") << QStringList{"aud", "ex"} << QStringList{"ex", "exit"} << QStringList{"aud"}
                                       << QStringList{"exit"} << none
                                       << QStringList{"\"aud\" is in core/media_files.txt but has no recipe",
                                                      "\"exit\" has a recipe but is not in core/media_files.txt"};
    QTest::newRow("names differ only in case")
        << QStringList{"tel"} << QStringList{"Tel"} << QStringList{"tel"} << QStringList{"Tel"} << none
        << QStringList{"\"tel\" is in core/media_files.txt but has no recipe",
                       "\"Tel\" has a recipe but is not in core/media_files.txt"};
    QTest::newRow("a name listed twice") << QStringList{"r1", "sel", "r1"} << QStringList{"r1", "sel"} << none << none
                                         << QStringList{"r1"} << QStringList{"\"r1\" is given twice"};
    QTest::newRow("two recipes for one name") << QStringList{"sel"} << QStringList{"sel", "sel"} << none << none
                                              << QStringList{"sel"} << QStringList{"\"sel\" is given twice"};
  }

  void coverage() {
    QFETCH(QStringList, listed);
    QFETCH(QStringList, recipes);
    QFETCH(QStringList, unmade);
    QFETCH(QStringList, unlisted);
    QFETCH(QStringList, doubled);
    QFETCH(QStringList, gaps);
    const manifest::Coverage c = manifest::Cover(listed, recipes);
    QCOMPARE(c.unmade, unmade);
    QCOMPARE(c.unlisted, unlisted);
    QCOMPARE(c.doubled, doubled);
    QCOMPARE(c.Gaps(), gaps);
    QCOMPARE(c.Complete(), gaps.isEmpty());
  }

  // Each generator around recipes for one listed name and one unlisted one:
  // it names every gap, ends with status 5 and leaves the folder untouched,
  // whether asked for everything, for the one name it has, or for its list.
  void generatorStopsWhenRecipesDisagree_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("args");  // "OUT" stands for the output folder
    QTest::addColumn<QStringList>("said");
    const QStringList sounds{"otazovna-sfxgen: \"no-such-sound\" has a recipe but is not in core/media_files.txt",
                             "otazovna-sfxgen: \"zb\" is in core/media_files.txt but has no recipe",
                             "otazovna-sfxgen: \"50-50\" is in core/media_files.txt but has no recipe"};
    const QStringList clips{"otazovna-clipgen: \"no-such-clip\" has a recipe but is not in core/media_files.txt",
                            "otazovna-clipgen: \"aud\" is in core/media_files.txt but has no recipe",
                            "otazovna-clipgen: \"odpocet\" is in core/media_files.txt but has no recipe"};
    QTest::newRow("sounds, all") << SFXGEN_DISAGREEING << QStringList{"OUT"} << sounds;
    QTest::newRow("sounds, the one with a recipe") << SFXGEN_DISAGREEING << QStringList{"OUT", "r1"} << sounds;
    QTest::newRow("sounds, the list") << SFXGEN_DISAGREEING << QStringList{"--list"} << sounds;
    QTest::newRow("clips, all") << CLIPGEN_DISAGREEING << QStringList{"--ffmpeg", "/bin/true", "OUT"} << clips;
    QTest::newRow("clips, the one with a recipe")
        << CLIPGEN_DISAGREEING << QStringList{"--ffmpeg", "/bin/true", "--only", "tel", "OUT"} << clips;
    QTest::newRow("clips, the list") << CLIPGEN_DISAGREEING << QStringList{"--list"} << clips;
  }

  void generatorStopsWhenRecipesDisagree() {
    QFETCH(QString, program);
    QFETCH(QStringList, args);
    QFETCH(QStringList, said);
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString out = tmp.filePath("out");
    args.replaceInStrings(QRegularExpression("^OUT$"), out);

    QProcess p;
    p.start(program, args);
    QVERIFY2(p.waitForFinished(60000), qPrintable(program));
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 5);
    for (const QString& line : said) QVERIFY2(err.split('\n').contains(line), qPrintable(line + "\nin:\n" + err));
    QVERIFY2(p.readAllStandardOutput().isEmpty(), "listed or reported work although it stopped");
    QVERIFY2(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty(),
             qPrintable(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ')));
  }

  // Every line of core/media_files.txt, read here on its own, has its constant
  // in the manifest's order, and no constant is left over; each gives the
  // path the game opens. A line the build cannot take whole shows up here.
  void constantsAreTheManifestsLines() {
    QFile file(QStringLiteral(MEDIA_FILES));
    QVERIFY2(file.open(QIODevice::ReadOnly | QIODevice::Text), MEDIA_FILES);
    QStringList clipLines, soundLines;
    const QRegularExpression item(QStringLiteral("^(clip|sound) +(\\S+)$"));
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
      if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
      const QRegularExpressionMatch m = item.match(line);
      QVERIFY2(m.hasMatch(), qPrintable("not a clip or a sound: " + line));
      (m.captured(1) == "clip" ? clipLines : soundLines) << m.captured(2);
    }
    QStringList clipNames, soundNames;
    for (const manifest::Clip& c : clips::kAll) {
      clipNames << QString::fromLatin1(c.name);
      QCOMPARE(c.Path("mpg"), "gfx/" + clipNames.last() + ".mpg");
      QCOMPARE(c.Path("avi"), "gfx/" + clipNames.last() + ".avi");
    }
    for (const manifest::Sound& s : sounds::kAll) {
      soundNames << QString::fromLatin1(s.name);
      QCOMPARE(QString::fromLatin1(s.path), "sfx/" + soundNames.last() + ".wav");
    }
    QCOMPARE(clipNames, clipLines);
    QCOMPARE(soundNames, soundLines);
    QCOMPARE(manifest::Clips(), clipLines);
    QCOMPARE(manifest::Sounds(), soundLines);
  }

  // The spelling rule of core/media_names.h on the names that need it.
  void constantsAreSpelledByTheRule_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("listed");
    QTest::newRow("one word") << QString::fromLatin1(clips::kAud.name) << "aud";
    QTest::newRow("a word and a digit") << QString::fromLatin1(sounds::kBgm1.name) << "bgm1";
    QTest::newRow("two words") << QString::fromLatin1(sounds::kFfLet.name) << "ff-let";
    QTest::newRow("a part ending in a digit") << QString::fromLatin1(clips::kLightsR2.name) << "lights-r2";
    QTest::newRow("parts that are numbers") << QString::fromLatin1(sounds::k50_50.name) << "50-50";
  }
  void constantsAreSpelledByTheRule() {
    QFETCH(QString, name);
    QFETCH(QString, listed);
    QCOMPARE(name, listed);
  }

  // The prize ladder names its sounds by constant; each step still opens the
  // file it opened when the table spelled the path out ("\\sfx\\r1.wav").
  void ladderSoundsOpenTheSameFiles() {
    const char* const before[15][2] = {
        {"\\sfx\\r1.wav", "\\sfx\\w1.wav"},  {"\\sfx\\r1.wav", "\\sfx\\w1.wav"},  {"\\sfx\\r1.wav", "\\sfx\\w1.wav"},
        {"\\sfx\\r1.wav", "\\sfx\\w1.wav"},  {"\\sfx\\zb.wav", "\\sfx\\w1.wav"},  {"\\sfx\\r2.wav", "\\sfx\\w1.wav"},
        {"\\sfx\\r2.wav", "\\sfx\\w23.wav"}, {"\\sfx\\r2.wav", "\\sfx\\w23.wav"}, {"\\sfx\\r2.wav", "\\sfx\\w23.wav"},
        {"\\sfx\\zb.wav", "\\sfx\\w23.wav"}, {"\\sfx\\r3.wav", "\\sfx\\w23.wav"}, {"\\sfx\\r3.wav", "\\sfx\\w23.wav"},
        {"\\sfx\\r3.wav", "\\sfx\\w23.wav"}, {"\\sfx\\r3.wav", "\\sfx\\w23.wav"}, {"\\sfx\\r4.wav", "\\sfx\\w4.wav"},
    };
    GameFolders folders;
    folders.content = QStringLiteral("/content");
    folders.data = QStringLiteral("/data");
    for (int step = 1; step <= 15; ++step) {
      const prizes::StepRow* row = prizes::Step(step);
      QVERIFY(row);
      const QString right = folders.Path(QString::fromLatin1(before[step - 1][0]));
      const QString wrong = folders.Path(QString::fromLatin1(before[step - 1][1]));
      QCOMPARE(folders.Path(QString::fromLatin1(row->right.path)), right);
      QCOMPARE(folders.Path(QString::fromLatin1(row->wrong.path)), wrong);
    }
  }
};

QTEST_GUILESS_MAIN(ManifestTest)
#include "tst_manifest.moc"
