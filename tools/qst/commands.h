#pragma once
#include <QString>
#include <QStringList>

namespace qst {

// Exit statuses, also listed in the --help text.
enum Exit : int {
  kOk = 0,        // done; check: nothing the game would object to
  kFindings = 1,  // import refused the source / check found problems
  kUsage = 2,     // bad command line
  kIo = 3,        // a file or folder could not be read or written
};

int RunImport(const QStringList& sources, const QString& qstDir);
// sourceDir, when not empty, is a folder of sources: export takes the
// source-only columns from its rows, check runs the house style over them.
int RunExport(const QString& qstDir, const QString& sourceDir);
int RunCheck(const QString& qstDir, bool strict, const QString& sourceDir);

// Messages go to stderr, one line each.
void Complain(const QString& line);
void Say(const QString& line);  // stdout
// Keeps both quiet, for a program that uses the parsers without the console.
void SetQuiet(bool quiet);

}  // namespace qst
