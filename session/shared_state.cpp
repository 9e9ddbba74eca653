/*
 * Builds a table of named getters and setters over the shared variables, so that text can read and
 * change them. The variable list is expanded here with macros that emit one Name call per
 * variable, and the overload chosen by the pointer's type decides how its text is parsed. The
 * entries hold raw pointers into the SharedState passed in, so a table must not outlive it.
 */
#include "session/shared_state.h"

namespace {

template <class T>
VariableEntry Int(const QString& name, T* v) {
  return {name, [v] { return QString::number(*v); },
          [v](const QString& s) {
            // Text that does not parse leaves the variable as it was and returns false.
            bool ok = false;
            const int x = s.trimmed().toInt(&ok);
            if (ok) *v = static_cast<T>(x);
            return ok;
          }};
}

VariableEntry Text(const QString& name, QString* v) {
  return {name, [v] { return *v; },
          [v](const QString& s) {
            *v = s;
            return true;
          }};
}

VariableEntry Single(const QString& name, float* v) {
  return {name, [v] { return QString::number(*v); },
          [v](const QString& s) {
            bool ok = false;
            const float x = s.trimmed().toFloat(&ok);
            if (ok) *v = x;
            return ok;
          }};
}

// One named variable, or one entry per element for the question counts.
void Name(std::vector<VariableEntry>& t, const QString& name, int16_t* v) {
  t.push_back(Int(name, v));
}
void Name(std::vector<VariableEntry>& t, const QString& name, QString* v) {
  t.push_back(Text(name, v));
}
void Name(std::vector<VariableEntry>& t, const QString& name, float* v) {
  t.push_back(Single(name, v));
}
// Levels 1 ... 15 and qualifier groups 16 ... 20; element 0 is unused.
void Name(std::vector<VariableEntry>& t, const QString& name, qbank::QuestionCounts* v) {
  for (int i = 1; i <= 20; ++i) t.push_back(Int(QStringLiteral("%1(%2)").arg(name).arg(i), &(*v)[i]));
}

}  // namespace

std::vector<VariableEntry> VariableTable(SharedState& s) {
  std::vector<VariableEntry> t;
// The block gives each screen its own prefix and reference, both of which the Name calls inside it
// use.
#define OTAZOVNA_NAME_SCREEN(owner, variables)         \
  {                                                    \
    auto& screen = s.owner;                            \
    const QString prefix = QStringLiteral(#owner "."); \
    variables                                          \
  }
#define OTAZOVNA_NAME_VARIABLE(type, name) Name(t, prefix + QStringLiteral(#name), &screen.name);
// Expands to nothing: a KEPT variable gets no entry and cannot be reached by name.
#define OTAZOVNA_KEEP_VARIABLE(type, name)
  OTAZOVNA_SHARED_VARIABLES(OTAZOVNA_NAME_SCREEN, OTAZOVNA_NAME_VARIABLE, OTAZOVNA_KEEP_VARIABLE)
#undef OTAZOVNA_NAME_SCREEN
#undef OTAZOVNA_NAME_VARIABLE
#undef OTAZOVNA_KEEP_VARIABLE
  return t;
}

bool SetVariable(SharedState& s, const QString& name, const QString& value) {
  // Names must match exactly, case included. False means either an unknown name or a value its
  // setter refused.
  for (const auto& e : VariableTable(s))
    if (e.name == name) return e.set(value);
  return false;
}
