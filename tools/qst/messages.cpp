// The tool's messages: one line each, findings and errors on stderr.
#include <cstdio>

#include "commands.h"

namespace qst {

namespace {
bool g_quiet = false;
}  // namespace

void SetQuiet(bool quiet) {
  g_quiet = quiet;
}

void Complain(const QString& line) {
  if (g_quiet) return;
  const QByteArray b = (line + QLatin1Char('\n')).toUtf8();
  std::fwrite(b.constData(), 1, b.size(), stderr);
}

void Say(const QString& line) {
  if (g_quiet) return;
  const QByteArray b = (line + QLatin1Char('\n')).toUtf8();
  std::fwrite(b.constData(), 1, b.size(), stdout);
}

}  // namespace qst
