/*
 * Plays a line-based script against the program on a virtual clock and prints the journal. Parse
 * turns the text into commands before anything runs; RunUntil then walks them from one shared
 * position, next_, handling wait and until itself and passing the rest to Execute. The loop is
 * re-entrant: when the program pauses or opens a modal screen, the virtual time calls back into
 * RunUntil, which goes on from the same position. Once finished_ is set, by the script's end or by
 * a failure, the exit code is fixed and later journal lines are dropped.
 */
#include "program/sim_driver.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <cstdio>

#include "core/twips.h"
#include "media/virtual_backend.h"
#include "session/shared_state.h"
#include "ui/screen.h"
#include "ui/stage.h"
#include "ui/surface.h"

namespace {
// A screenshot larger than an 8K display is a typo, not a wish.
constexpr int kMaxShotSide = 8192;

QString Num(double v) {
  if (v == static_cast<qint64>(v)) return QString::number(static_cast<qint64>(v));
  return QString::number(v, 'f', 2);
}

// A new command needs its name here and a branch in Execute, or in RunUntil if it takes time. With
// the name alone it would be accepted and do nothing.
const QStringList kVerbs = {"wait", "until", "key",  "keydown", "keyup", "type",  "click", "move",      "answer",
                            "rnd",  "set",   "date", "show",    "dump",  "state", "shot",  "clipboard", "poke"};

}  // namespace

// The virtual backends are only borrowed: the runtime takes ownership of them later, so these
// pointers hold no longer than the runtime does.
SimDriver::SimDriver(Stage& stage, VirtualTime* time, VirtualRandom* rnd, VirtualDialogs* dialogs,
                     VirtualCalendar* calendar)
    : stage_(stage),
      rt_(stage.Context().runtime),
      time_(time),
      rnd_(rnd),
      dialogs_(dialogs),
      calendar_(calendar),
      out_(stdout) {
  // A pause has a known end and runs blocked: the script goes on, but pending work is not run from
  // the loop. A modal screen has no time limit and runs unblocked until its condition holds.
  time_->DuringPause = [this](qint64 until) { RunUntil(until, true); };
  time_->DuringModal = [this](const std::function<bool()>& done) { RunUntil(-1, false, done); };
}

void SimDriver::Write(qint64 t, const QString& event) {
  if (finished_) return;
  // The event is filled in last, so a percent sign in it, as in "%1", stays as it is instead of
  // being taken for a placeholder.
  const QString line = QStringLiteral("%1 %2").arg(t).arg(event);
  journal_ << line;
  out_ << line << '\n';
  // Flushed line by line, so that a run that is killed still leaves its journal up to that moment.
  out_.flush();
}

// Stops at the first bad line, so a script with a mistake anywhere is refused before its first
// command runs.
bool SimDriver::Parse(const QString& script, QString* error) {
  const QStringList lines = script.split(QLatin1Char('\n'));
  for (int i = 0; i < lines.size(); ++i) {
    QString l = lines[i];
    // Needed for type, which takes its text from the untrimmed line and would otherwise type the
    // carriage return.
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    const QString t = l.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char('#'))) continue;
    Command c;
    // Counts from 1 and includes blank and comment lines, so the number matches what an editor
    // shows.
    c.line = i + 1;
    // Only a blank ends the command word; a tab after it becomes part of the word, which is then
    // unknown.
    const int sp = t.indexOf(QLatin1Char(' '));
    c.verb = sp < 0 ? t : t.left(sp);
    c.rest = sp < 0 ? QString() : t.mid(sp + 1);
    if (c.verb == QLatin1String("type")) {
      // The rest of the line as written, leading blanks included.
      const int at = l.indexOf(QLatin1String("type"));
      // Skips the four letters and one blank: "type  ab" keeps one leading blank and types " ab".
      c.rest = l.mid(at + 5);
    }
    c.args = c.rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto bad = [&](const QString& why) {
      *error = QStringLiteral("line %1: %2").arg(c.line).arg(why);
      return false;
    };
    if (!kVerbs.contains(c.verb)) return bad("unknown command \"" + c.verb + "\"");
    bool ok = true;
    if (c.verb == "wait") {
      // A word that is no number converts to 0 and passes the first comparison; the flag set by
      // that same conversion then refuses it.
      if (c.args.size() != 1 || c.args[0].toLongLong(&ok) < 0 || !ok) return bad("wait needs milliseconds");
    } else if (c.verb == "until") {
      // With one word, that word is the text even if it is a number: "until 42" waits for "42" to
      // appear.
      if (c.args.isEmpty()) return bad("until needs a text");
      // The last word is a time limit when it is a number.
      if (c.args.size() >= 2) {
        c.args.last().toLongLong(&ok);
        if (ok) {
          // For now target holds a length of time; RunUntil turns it into a moment when the
          // command begins. "until say Hello 5000" gives the text "say Hello" and 5000 ms.
          c.target = c.args.last().toLongLong();
          c.rest = c.rest.left(c.rest.lastIndexOf(QLatin1Char(' '))).trimmed();
        } else {
          // Ten minutes of virtual time when the script gives no limit.
          c.target = 600000;
        }
      } else {
        c.target = 600000;
      }
    } else if (c.verb == "key" || c.verb == "keydown" || c.verb == "keyup" || c.verb == "click" || c.verb == "poke" ||
               c.verb == "move" || c.verb == "show") {
      if (c.args.size() != 1) return bad(c.verb + " needs one argument");
    } else if (c.verb == "answer") {
      if (c.args.size() != 1 || !QStringList{"OK", "Yes", "No"}.contains(c.args[0]))
        return bad("answer needs OK, Yes or No");
    } else if (c.verb == "rnd") {
      if (c.args.isEmpty()) return bad("rnd needs values");
      for (const QString& a : c.args) {
        const float v = a.toFloat(&ok);
        // Checked after rounding to float, so 0.99999999 becomes 1 and is refused.
        if (!ok || v < 0 || v >= 1) return bad("rnd values lie in [0, 1)");
      }
    } else if (c.verb == "set") {
      if (c.args.size() < 1) return bad("set needs a name and a value");
    } else if (c.verb == "date") {
      if (!QDateTime::fromString(c.rest.trimmed(), QStringLiteral("dd.MM.yyyy HH:mm")).isValid())
        return bad("date needs DD.MM.YYYY HH:MM");
    } else if (c.verb == "dump") {
      if (c.args.size() > 1) return bad("dump takes at most one control");
    } else if (c.verb == "state") {
      if (!c.args.isEmpty()) return bad("state takes no arguments");
    } else if (c.verb == "shot") {
      if (c.args.size() != 1 && c.args.size() != 3) return bad("shot needs a file name, and may give a size W H");
      if (c.args.size() == 3) {
        bool wOk = false, hOk = false;
        const int w = c.args[1].toInt(&wOk), h = c.args[2].toInt(&hOk);
        if (!wOk || !hOk || w < 1 || h < 1 || w > kMaxShotSide || h > kMaxShotSide)
          return bad(QStringLiteral("shot sizes lie in 1 ... %1").arg(kMaxShotSide));
      }
    }
    commands_.push_back(c);
  }
  return true;
}

// Only the first call counts, so a failure keeps its code when the script's end calls this again.
// finished_ is set before the runtime is ended, which keeps whatever the ending logs out of the
// journal.
void SimDriver::Finish(int code) {
  if (finished_) return;
  out_.flush();
  finished_ = true;
  exitCode_ = code;
  // The program stops where it is: nothing pending runs any more.
  rt_.End(code);
}

bool SimDriver::Finished() const {
  return finished_ || rt_.Ended();
}

// The journal is flushed before the message is printed, so the two appear in order when both go to
// one terminal.
void SimDriver::Fail(const Command& c, const QString& message, int code) {
  out_.flush();
  std::fprintf(stderr, "otazovna-sim: line %d: %s\n", c.line, message.toUtf8().constData());
  std::fflush(stderr);
  Finish(code);
}

// Looks for a plain substring in the whole line, including the time at its start.
bool SimDriver::JournalHas(const QString& text, int from) const {
  for (int i = from; i < journal_.size(); ++i)
    if (journal_[i].contains(text)) return true;
  return false;
}

// The script's own failure code comes first, then the program's exit code, then 4 for reported
// faults.
int SimDriver::Run() {
  RunUntil(-1, false);
  Finish(0);
  out_.flush();
  if (exitCode_ == 0 && rt_.ExitCode() != 0) return rt_.ExitCode();
  if (exitCode_ == 0 && rt_.Faults() > 0) return 4;
  return exitCode_;
}

// Nested calls share next_ and the progress kept in each command. Say "wait 5000" starts at 1000
// and so aims at 6000, inside a pause ending at 2000: the inner call moves the clock to 2000 and
// returns, and the outer one finds the wait already started and carries it on to 6000.
void SimDriver::RunUntil(qint64 limit, bool blocked, const std::function<bool()>& done) {
  auto& rt = rt_;
  auto reached = [&] { return limit >= 0 && time_->Now() >= limit; };
  for (;;) {
    if (Finished()) return;
    // Inside a pause the script runs up to the pause's end; what comes at
    // that very moment runs after the program has gone on.
    if (blocked && reached()) return;
    if (done && done()) return;
    if (next_ >= commands_.size()) {
      Finish(0);
      return;
    }
    Command& c = commands_[next_];
    if (c.verb == "wait" || c.verb == "until") {
      if (!c.started) {
        c.started = true;
        // Only lines written from here on can satisfy an until; the same text earlier in the
        // journal does not count.
        c.journalMark = journal_.size();
        const qint64 amount = c.verb == "wait" ? c.args[0].toLongLong() : c.target;
        c.target = time_->Now() + amount;
      }
      // Tested before the time limit, so a text that arrives exactly at the limit still counts as
      // found.
      if (c.verb == "until" && JournalHas(c.rest, c.journalMark)) {
        ++next_;
        continue;
      }
      if (time_->Now() >= c.target) {
        if (c.verb == "until") {
          Fail(c, "until \"" + c.rest + "\" timed out", 3);
          return;
        }
        ++next_;
        continue;
      }
      // Never goes past the end of an enclosing pause, even if the wait itself lasts longer.
      const qint64 stop = limit >= 0 ? std::min(limit, c.target) : c.target;
      if (blocked) {
        // Inside a pause only the clock moves. Running pending work here would let the program's
        // other code run in the middle of the paused method.
        time_->JumpTo(stop);
      } else {
        time_->Step(stop);
        rt.RunPending();
        if (rt.Depth() == 0) stage_.Reap();
      }
      continue;
    }
    // Moves on before executing, because the command may pause or open a modal screen; the nested
    // loop must then start at the next command and not repeat this one.
    ++next_;
    Execute(c, blocked);
    if (!blocked) {
      rt.RunPending();
      if (rt.Depth() == 0) stage_.Reap();
    }
  }
}

bool SimDriver::DeliverKey(const QString& keyName, bool down, bool up, QString* error) {
  // Modifiers come first, in any order: "Shift+Esc", "Ctrl+Shift+A".
  QStringView name = keyName;
  int shift = 0;
  // Goes through the modifiers until a full pass finds none, which is what makes their order free.
  for (bool more = true; more;) {
    more = false;
    for (const keys::Modifier& m : keys::Modifiers()) {
      if (name.startsWith(QLatin1String(m.prefix))) {
        shift |= m.bit;
        name = name.mid(qstrlen(m.prefix));
        more = true;
      }
    }
  }
  // "F05" and "F+5" have always been read as F5.
  QString fKey;
  // A lone "F" has no number after it, reads as 0 and stays the letter. "F13" is out of range and
  // goes to the lookup unchanged.
  if (name.startsWith('F') && name.mid(1).toInt() >= 1 && name.mid(1).toInt() <= 12) {
    // name is only a view, so the new text lives in a variable that outlasts this block.
    fKey = QStringLiteral("F%1").arg(name.mid(1).toInt());
    name = fKey;
  }
  const keys::Key* k = keys::Named(name);
  if (!k) {
    *error = "unknown key \"" + keyName + "\"";
    return false;
  }
  const int code = k->code;
  // Ctrl wins over Shift for letters: Ctrl+C types 67 - 65 + 1 = 3, with or without Shift.
  int ascii = k->types;
  // A letter with Ctrl types its control character, with Shift its capital.
  if (code >= 'A' && code <= 'Z')
    ascii = (shift & keys::kCtrl) ? code - 'A' + 1 : (shift & keys::kShift) ? code : ascii;
  // With Alt the key goes down and up but types nothing, as 0 skips the key press below.
  if (shift & keys::kAlt) ascii = 0;
  rt_.Log(QStringLiteral("key %1%2").arg(keyName, down && up ? "" : down ? " down" : " up"));
  if (down)
    stage_.PostInput([this, code, shift, ascii] {
      stage_.DeliverKeyDown(code, shift);
      if (ascii) stage_.DeliverKeyPress(ascii);
    });
  if (up) stage_.PostInput([this, code, shift] { stage_.DeliverKeyUp(code, shift); });
  return true;
}

void SimDriver::Execute(Command& c, bool) {
  auto& rt = rt_;
  QString error;
  if (c.verb == "key" || c.verb == "keydown" || c.verb == "keyup") {
    // key sends both down and up, keydown only the first, keyup only the second.
    if (!DeliverKey(c.args[0], c.verb != "keyup", c.verb != "keydown", &error)) Fail(c, error);
  } else if (c.verb == "type") {
    for (const QChar ch : c.rest) {
      // The character keeps its case while the key is looked up by its capital: "a" and "A" press
      // the same key, without Shift, but type different codes.
      const int ascii = ch.unicode();
      // Letters (either case), digits and the space press their key; other characters only type.
      const keys::Key* k = keys::Named(ch == ' ' ? QStringLiteral("Space") : QString(ch.toUpper()));
      const int code = k ? k->code : 0;
      stage_.PostInput([this, code, ascii] {
        if (code) stage_.DeliverKeyDown(code, 0);
        stage_.DeliverKeyPress(ascii);
        if (code) stage_.DeliverKeyUp(code, 0);
      });
    }
  } else if (c.verb == "click") {
    const QString name = c.args[0];
    stage_.PostInput([this, name] { stage_.DeliverClick(name); });
  } else if (c.verb == "poke") {
    // A click that tolerates a control the top screen does not have (random input).
    const QString name = c.args[0];
    stage_.PostInput([this, name] {
      // Looked up when the input runs, not when it is posted, since an earlier input may have
      // changed the top screen.
      Screen* top = stage_.Top();
      if (top && top->FindControl(name))
        stage_.DeliverClick(name);
      else
        rt_.Log(QStringLiteral("poke %1 absent").arg(name));
    });
  } else if (c.verb == "move") {
    const QString name = c.args[0];
    stage_.PostInput([this, name] { stage_.DeliverMove(name); });
  } else if (c.verb == "clipboard") {
    // What Ctrl+V or Shift+Insert will paste; \t and \n stand for a tab and a line break.
    QString text = c.rest;
    text.replace(QLatin1String("\\t"), QLatin1String("\t")).replace(QLatin1String("\\n"), QLatin1String("\n"));
    QGuiApplication::clipboard()->setText(text);
    rt.Log("clipboard \"" + EscapeText(text) + "\"");
  } else if (c.verb == "answer") {
    // Queued for a question still to come, so the script gives the answer before the step that
    // asks.
    dialogs_->Queue(c.args[0] == "OK" ? MsgAnswer::Ok : c.args[0] == "Yes" ? MsgAnswer::Yes : MsgAnswer::No);
  } else if (c.verb == "rnd") {
    for (const QString& a : c.args) rnd_->Queue(a.toFloat());
  } else if (c.verb == "set") {
    const QString name = c.args[0];
    // Takes everything after the name and drops one blank, so a value may itself begin with
    // blanks: "set Name  x" stores " x".
    QString value = c.rest.mid(c.rest.indexOf(name) + name.size());
    if (value.startsWith(' ')) value = value.mid(1);
    if (!SetVariable(stage_.Context().vars, name, value)) {
      // The fault is reported before Fail, because once the run is finished the journal takes no
      // more lines.
      rt.Fault("cannot set " + name);
      Fail(c, "cannot set \"" + name + "\"");
    }
  } else if (c.verb == "date") {
    // Parse has already tried this text with the same format, so the conversion succeeds here.
    calendar_->Set(QDateTime::fromString(c.rest.trimmed(), QStringLiteral("dd.MM.yyyy HH:mm")), time_->Now());
  } else if (c.verb == "show") {
    if (!stage_.Knows(c.args[0])) {
      rt.Fault("no screen " + c.args[0]);
      Fail(c, "unknown screen \"" + c.args[0] + "\"");
      return;
    }
    stage_.Show(c.args[0]);
  } else if (c.verb == "dump") {
    Dump(c.args.isEmpty() ? QString() : c.args[0], c);
  } else if (c.verb == "state") {
    State();
  } else if (c.verb == "shot") {
    // The top screen for looking at a moment of the timeline: at 1:1, or at a
    // size drawn as the full-screen window draws it.
    Screen* s = stage_.Top();
    // Without a top screen the picture is 640 x 480.
    QSize size(qRound(s ? s->WidthTw() / kTwipsPerPixel : 640), qRound(s ? s->HeightTw() / kTwipsPerPixel : 480));
    if (c.args.size() == 3) size = QSize(c.args[1].toInt(), c.args[2].toInt());
    QImage img(size, QImage::Format_RGB32);
    {
      // The inner block ends the painter before the image is saved.
      QPainter p(&img);
      RenderScreen(s, p, size);
    }
    if (!img.save(c.args[0])) Fail(c, "cannot write " + c.args[0]);
    rt_.Log("shot " + c.rest.trimmed());
  }
}

void SimDriver::Dump(const QString& control, const Command& c) {
  Screen* s = stage_.Top();
  // With no screen up, a dump of everything writes nothing, but asking for a named control fails
  // the script.
  if (!s) {
    if (!control.isEmpty()) Fail(c, "no screen is shown");
    return;
  }
  auto one = [&](Control* ctl) {
    QString line = QStringLiteral("dump %1.%2 visible=%3 enabled=%4 left=%5 top=%6 width=%7 height=%8")
                       .arg(s->Name(), ctl->FullName())
                       .arg(ctl->Visible() ? 1 : 0)
                       .arg(ctl->Enabled() ? 1 : 0)
                       .arg(Num(ctl->Left()), Num(ctl->Top()), Num(ctl->Width()), Num(ctl->Height()));
    const QString extra = ctl->DumpExtra();
    if (!extra.isEmpty()) line += ' ' + extra;
    rt_.Log(line);
  };
  auto timer = [&](GameTimer* t) {
    rt_.Log(QStringLiteral("dump %1.%2 enabled=%3 interval=%4 tag=\"%5\"")
                .arg(s->Name(), t->Name())
                .arg(t->Enabled() ? 1 : 0)
                .arg(t->Interval())
                .arg(EscapeText(t->Tag)));
  };
  if (control.isEmpty()) {
    for (Control* ctl : s->Controls()) one(ctl);
    for (GameTimer* t : s->Timers()) timer(t);
    return;
  }
  // Controls are searched first, so a timer is found only if no control has that name.
  if (Control* ctl = s->FindControl(control)) {
    one(ctl);
  } else if (GameTimer* t = s->FindTimer(control)) {
    timer(t);
  } else {
    rt_.Fault(QStringLiteral("no control %1 on %2").arg(control, s->Name()));
    Fail(c, "no control \"" + control + "\" on " + s->Name());
  }
}

// Writes the whole variable table in its own order, one line per entry, then the cursor counter,
// which is kept by the runtime and not in that table.
void SimDriver::State() {
  for (const auto& e : VariableTable(stage_.Context().vars))
    rt_.Log(QStringLiteral("state %1=%2").arg(e.name, e.get()));
  rt_.Log(QStringLiteral("state cursor=%1").arg(rt_.CursorCounter()));
}
