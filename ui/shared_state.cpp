/*
 * Builds a table that gives each listed shared variable a name, a getter and a setter, all working
 * on text. The entries hold pointers into the SharedState passed in, so they read and write the
 * live values and must not outlive it. SetVariable builds the table anew for each call and uses
 * the entry whose name matches.
 */
#include "ui/shared_state.h"

namespace {

// Flags go through here as plain numbers, so a true one reads as "-1".
template <class T>
VariableEntry Int(const QString& name, T* v) {
  return {name, [v] { return QString::number(*v); },
          [v](const QString& s) {
            // Spaces around the number are accepted. Text that does not parse, such as "" or
            // "12a", returns false and leaves the variable as it was.
            bool ok = false;
            const int x = s.trimmed().toInt(&ok);
            if (ok) *v = static_cast<T>(x);
            return ok;
          }};
}

// The text is stored untrimmed, and setting it cannot fail.
VariableEntry Text(const QString& name, QString* v) {
  return {name, [v] { return *v; },
          [v](const QString& s) {
            *v = s;
            return true;
          }};
}

VariableEntry Single(const QString& name, float* v) {
  // The default format keeps six significant digits, so 12.345678 reads back as "12.3457".
  return {name, [v] { return QString::number(*v); },
          [v](const QString& s) {
            bool ok = false;
            const float x = s.trimmed().toFloat(&ok);
            if (ok) *v = x;
            return ok;
          }};
}

}  // namespace

std::vector<VariableEntry> VariableTable(SharedState& s) {
  std::vector<VariableEntry> t;
  t.push_back(Text("frmMenu.PlayerName", &s.frmMenu.PlayerName));
  t.push_back(Int("frmMenu.skipFF", &s.frmMenu.skipFF));
  t.push_back(Int("frmMain.HodnotaOtazky", &s.frmMain.HodnotaOtazky));
  t.push_back(Int("frmMain.HodnotaOtazkyShow", &s.frmMain.HodnotaOtazkyShow));
  t.push_back(Int("frmMain.N5050", &s.frmMain.N5050));
  t.push_back(Int("frmMain.NTelefon", &s.frmMain.NTelefon));
  t.push_back(Int("frmMain.NDivaci", &s.frmMain.NDivaci));
  t.push_back(Int("frmMain.NDivNaTetoOt", &s.frmMain.NDivNaTetoOt));
  t.push_back(Text("frmMain.SouborOtazky", &s.frmMain.SouborOtazky));
  t.push_back(Int("frmMain.UlozeniHry", &s.frmMain.UlozeniHry));
  t.push_back(Int("frmAnim.AKCE", &s.frmAnim.AKCE));
  // The number in the name is the array index itself, from 1 to 20; index 0 gets no entry.
  for (int i = 1; i <= 20; ++i)
    t.push_back(Int(QStringLiteral("frmStartUp.PocetOtazek(%1)").arg(i), &s.frmStartUp.PocetOtazek[i]));
  t.push_back(Text("frmStartUp.FormatAnimace", &s.frmStartUp.FormatAnimace));
  t.push_back(Int("frmLoad.NactenaHra", &s.frmLoad.NactenaHra));
  t.push_back(Int("frmLoad.LoadPos", &s.frmLoad.LoadPos));
  t.push_back(Int("frmFFdraw.PlayerNr", &s.frmFFdraw.PlayerNr));
  t.push_back(Text("frmFFqst.SouborOtazkyFF", &s.frmFFqst.SouborOtazkyFF));
  t.push_back(Int("frmFFqst.level", &s.frmFFqst.level));
  t.push_back(Text("frmFFqst.answer", &s.frmFFqst.answer));
  t.push_back(Single("frmFFqst.AnswerTime", &s.frmFFqst.AnswerTime));
  t.push_back(Int("frmFFcorrect.CorrectAnswer", &s.frmFFcorrect.CorrectAnswer));
  t.push_back(Int("frmFFresults.NoWinner", &s.frmFFresults.NoWinner));
  t.push_back(Int("frmSplash.FULL", &s.frmSplash.FULL));
  t.push_back(Int("frmSplash.spusteno", &s.frmSplash.spusteno));
  t.push_back(Int("frmSplash.sirka", &s.frmSplash.sirka));
  t.push_back(Int("frmSplash.vyska", &s.frmSplash.vyska));
  return t;
}

bool SetVariable(SharedState& s, const QString& name, const QString& value) {
  // Names must match exactly, case included. False means either an unknown name or a value the
  // setter refused.
  for (const auto& e : VariableTable(s))
    if (e.name == name) return e.set(value);
  return false;
}
