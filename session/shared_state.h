#pragma once
// The screens' public variables. They live for the whole run, whether or not
// their screen is open; screens talk to each other only through them and a
// few public procedures.
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/flag.h"
#include "questions/bank.h"
#include "rules/qualifier/contestants.h"

// Every shared variable, once: the screen that owns it, its type and its name.
// The list declares the members of SharedState below and names them for the
// headless driver's "state" and "set". SCREEN(owner, variables) groups them;
// VAR(type, name) is named for the driver; KEPT(type, name) is a screen's own
// and is not.
// clang-format off
#define OTAZOVNA_SHARED_VARIABLES(SCREEN, VAR, KEPT)                              \
  SCREEN(frmMenu,                                                                 \
    VAR(QString, PlayerName)                                                      \
    VAR(Flag, skipFF))                                                            \
  SCREEN(frmMain,                                                                 \
    VAR(int16_t, HodnotaOtazky)                                                   \
    VAR(int16_t, HodnotaOtazkyShow)                                               \
    VAR(Flag, N5050)                                                              \
    VAR(Flag, NTelefon)                                                           \
    VAR(Flag, NDivaci)                                                            \
    VAR(Flag, NDivNaTetoOt)                                                       \
    VAR(QString, SouborOtazky)                                                    \
    VAR(Flag, UlozeniHry))                                                        \
  SCREEN(frmAnim,                                                                 \
    VAR(int16_t, AKCE))                                                           \
  SCREEN(frmStartUp,                                                              \
    VAR(qbank::QuestionCounts, PocetOtazek)                                       \
    VAR(QString, FormatAnimace))                                                  \
  SCREEN(frmLoad,                                                                 \
    VAR(Flag, NactenaHra)                                                         \
    VAR(int16_t, LoadPos))                                                        \
  SCREEN(frmFFdraw,                                                               \
    VAR(int16_t, PlayerNr))                                                       \
  SCREEN(frmFFqst,                                                                \
    VAR(QString, SouborOtazkyFF)                                                  \
    VAR(int16_t, level)                                                           \
    VAR(QString, answer)                                                          \
    VAR(float, AnswerTime))                                                       \
  SCREEN(frmFFcorrect,                                                            \
    VAR(Flag, CorrectAnswer))                                                     \
  /* The contestants at the desks are kept while the results screen is closed, */ \
  /* so that a new question after nobody was right finds the same names. */       \
  SCREEN(frmFFresults,                                                            \
    VAR(Flag, NoWinner)                                                           \
    KEPT(ContestantTable, Contestants))                                           \
  SCREEN(frmSplash,                                                               \
    VAR(Flag, FULL)                                                               \
    VAR(Flag, spusteno)                                                           \
    VAR(int16_t, sirka)                                                           \
    VAR(int16_t, vyska))
// clang-format on

// All start as 0, false or empty.
struct SharedState {
#define OTAZOVNA_DECLARE_SCREEN(owner, variables) \
  struct {                                        \
    variables                                     \
  } owner;
#define OTAZOVNA_DECLARE_VARIABLE(type, name) type name{};
  OTAZOVNA_SHARED_VARIABLES(OTAZOVNA_DECLARE_SCREEN, OTAZOVNA_DECLARE_VARIABLE, OTAZOVNA_DECLARE_VARIABLE)
#undef OTAZOVNA_DECLARE_SCREEN
#undef OTAZOVNA_DECLARE_VARIABLE
};

// Named access for the headless driver: "frmMain.HodnotaOtazky", "frmStartUp.PocetOtazek(3)".
struct VariableEntry {
  QString name;
  std::function<QString()> get;
  std::function<bool(const QString&)> set;
};
std::vector<VariableEntry> VariableTable(SharedState& s);
bool SetVariable(SharedState& s, const QString& name, const QString& value);
