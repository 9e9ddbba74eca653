#pragma once
// The small first dialog: a 640 x 480 window or full screen, and whether to
// ask again next time. The answer lives in "start.dat" beside the program.
#include <QByteArray>
#include <QString>

#include "ui/screen.h"

// The stored choice: one line "M-C" (M = 1 window, 2 full screen, or
// nothing; C = 1 do not ask again, 0 ask).
struct StartChoice {
  bool valid = false;  // the line had the form digit, "-", digit
  QChar mode;          // the first digit
  bool dontAsk = false;
};
StartChoice ParseStartLine(const QByteArray& firstLine);
// Resets the file's attributes and reads its first line; no file = invalid.
StartChoice ReadStartFile(const QString& path);
// The line written by OK, without its line break.
QByteArray StartLine(bool window, bool full, bool dontAsk);

// An option button, check box or push button drawn by the game itself.
class ChoiceControl : public Control {
 public:
  enum class Kind { Option, Check, Button };
  ChoiceControl(Screen* s, QString name, int index, Control* container, Kind kind);
  Kind kind;
  QString Caption;
  FontSpec Font;
  bool Value = false;
  bool Default = false;
  void SetValue(bool v);
  void Paint(QPainter* p) override;
  QString DumpExtra() const override;
};

// What the command line asks of the dialog for one run: the stored choice as it
// is, a window or full screen without asking (start.dat stays as it is), or the
// dialog even when start.dat says not to ask.
enum class DisplayRequest { Stored, Window, FullScreen, Ask };

class frmStart2 : public Screen {
 public:
  explicit frmStart2(ProgramContext& context);
  ChoiceControl *Option1, *Option2, *Check1, *Command1;

  void Load() override;
  void KeyDown(int& keyCode, int shift) override;

  // The real program asks with a native dialog instead of this surface.
  static bool UseNativeDialog;
  static DisplayRequest Request;

  void Command1Click();
  void ApplyDisplayChoice();

 private:
  void SelectOption(ChoiceControl* o);
  bool RunNativeDialog();  // false: Esc
};
