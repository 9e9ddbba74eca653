// The tool's messages: one line each, findings and errors on stderr.
#include <cstdio>

#include "commands.h"

namespace qst {

void Complain(const QString& line) {
  const QByteArray b = (line + QLatin1Char('\n')).toUtf8();
  std::fwrite(b.constData(), 1, b.size(), stderr);
}

void Say(const QString& line) {
  const QByteArray b = (line + QLatin1Char('\n')).toUtf8();
  std::fwrite(b.constData(), 1, b.size(), stdout);
}

}  // namespace qst
