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

#include "questions/bank.h"

using Flag = int16_t;  // true = -1, false = 0
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;
inline Flag ToFlag(bool b) {
  return b ? kTrue : kFalse;
}

// A simulated contestant at one desk of the qualifier results.
struct ContestantEntry {
  QString Name;
  float Time = 0;  // seconds, rounded to hundredths
  Flag Correct = kFalse;
};
inline constexpr int kDeskCount = 10;
using ContestantTable = std::array<ContestantEntry, kDeskCount>;

struct SharedState {
  struct {
    QString PlayerName;
    Flag skipFF = kFalse;
  } frmMenu;
  struct {
    int16_t HodnotaOtazky = 0;
    int16_t HodnotaOtazkyShow = 0;
    Flag N5050 = kFalse, NTelefon = kFalse, NDivaci = kFalse, NDivNaTetoOt = kFalse;
    QString SouborOtazky;
    Flag UlozeniHry = kFalse;
  } frmMain;
  struct {
    int16_t AKCE = 0;
  } frmAnim;
  struct {
    qbank::QuestionCounts PocetOtazek{};
    QString FormatAnimace;
  } frmStartUp;
  struct {
    Flag NactenaHra = kFalse;
    int16_t LoadPos = 0;
  } frmLoad;
  struct {
    int16_t PlayerNr = 0;
  } frmFFdraw;
  struct {
    QString SouborOtazkyFF;
    int16_t level = 0;
    QString answer;
    float AnswerTime = 0;
  } frmFFqst;
  struct {
    Flag CorrectAnswer = kFalse;
  } frmFFcorrect;
  struct {
    Flag NoWinner = kFalse;
    // The contestants at the desks; kept while the screen is closed, so that a
    // new question after nobody was right finds the same names.
    ContestantTable Contestants{};
  } frmFFresults;
  struct {
    Flag FULL = kFalse, spusteno = kFalse;
    int16_t sirka = 0, vyska = 0;
  } frmSplash;
};

// Named access for the headless driver: "frmMain.HodnotaOtazky", "frmStartUp.PocetOtazek(3)".
struct VariableEntry {
  QString name;
  std::function<QString()> get;
  std::function<bool(const QString&)> set;
};
std::vector<VariableEntry> VariableTable(SharedState& s);
bool SetVariable(SharedState& s, const QString& name, const QString& value);
