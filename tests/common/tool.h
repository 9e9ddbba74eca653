#pragma once
// Runs one of the program's command-line tools as a process and keeps what it said.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct ToolResult {
  int code = -1;  // exit code; -1 did not start, -2 crashed, -3 hung and was killed
  QString out, err;
};

inline ToolResult RunTool(const QString& program, const QStringList& args, const QByteArray& input = {},
                          int timeoutMs = 60000) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForStarted(10000)) return {};
  if (!input.isEmpty()) p.write(input);
  p.closeWriteChannel();
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished();
    return {-3, {}, {}};
  }
  return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2, QString::fromUtf8(p.readAllStandardOutput()),
          QString::fromUtf8(p.readAllStandardError())};
}
