#pragma once
// The headless driver: the whole program on the virtual backends, driven by a
// script, writing a journal of everything it does.
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <vector>

#include "media/runtime.h"

class VirtualTime;
class VirtualRandom;
class VirtualDialogs;
class VirtualCalendar;
class Stage;

class SimDriver {
 public:
  SimDriver(Stage& stage, VirtualTime* time, VirtualRandom* rnd, VirtualDialogs* dialogs, VirtualCalendar* calendar);
  // Parses the script; false (with a message) on a syntax error.
  bool Parse(const QString& script, QString* error);
  // Runs the script to its end or the program's end and returns the exit
  // status: 0, 2 for a script error, 3 for a timed-out until, 4 when the
  // program reported an error (an "error" line in the journal).
  int Run();
  // Takes one journal line: keeps it for `until` and prints it.
  void Write(qint64 t, const QString& event);

 private:
  struct Command {
    int line = 0;
    QString verb;
    QString rest;
    QStringList args;
    // progress of a wait / until
    bool started = false;
    qint64 target = 0;
    int journalMark = 0;
  };
  // limit < 0: no limit; returns early once `done` (a modal screen closed) holds.
  void RunUntil(qint64 limit, bool blocked, const std::function<bool()>& done = {});
  void Execute(Command& c, bool blocked);
  void Fail(const Command& c, const QString& message, int code = 2);
  void Finish(int code);
  bool Finished() const;
  bool DeliverKey(const QString& name, bool down, bool up, QString* error);
  void Dump(const QString& control, const Command& c);
  void State();
  bool JournalHas(const QString& text, int from) const;

  Stage& stage_;
  Runtime& rt_;
  VirtualTime* time_;
  VirtualRandom* rnd_;
  VirtualDialogs* dialogs_;
  VirtualCalendar* calendar_;
  std::vector<Command> commands_;
  size_t next_ = 0;
  QStringList journal_;
  QTextStream out_;
  bool finished_ = false;
  int exitCode_ = 0;
};
