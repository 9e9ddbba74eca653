#pragma once
// The headless driver: the whole program on the virtual backends, driven by a
// script, writing a journal of everything it does.
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <vector>

#include "media/runtime.h"

class VirtualTime;
class VirtualRandom;
class VirtualDialogs;
class VirtualCalendar;

class SimDriver : public Journal {
 public:
  SimDriver(VirtualTime* time, VirtualRandom* rnd, VirtualDialogs* dialogs, VirtualCalendar* calendar);
  // Parses the script; false (with a message) on a syntax error.
  bool Parse(const QString& script, QString* error);
  // Runs the script to its end (exit 0), a script error (2) or a timed-out until (3).
  [[noreturn]] void Run();
  void Write(qint64 t, const QString& event) override;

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
  void RunUntil(qint64 limit, bool blocked);  // limit < 0: no limit
  void Execute(Command& c, bool blocked);
  [[noreturn]] void Fail(const Command& c, const QString& message, int code = 2);
  [[noreturn]] void Finish(int code);
  bool DeliverKey(const QString& name, bool down, bool up, QString* error);
  void Dump(const QString& control, const Command& c);
  void State();
  bool JournalHas(const QString& text, int from) const;

  VirtualTime* time_;
  VirtualRandom* rnd_;
  VirtualDialogs* dialogs_;
  VirtualCalendar* calendar_;
  std::vector<Command> commands_;
  size_t next_ = 0;
  QStringList journal_;
  QTextStream out_;
};
