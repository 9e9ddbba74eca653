#include "app/frmStart2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include "app/frmStartUp.h"
#include "base/files.h"
#include "base/spaces.h"
#include "core/twips.h"
#include "resources/fonts.h"
#include "session/shared_state.h"
#include "ui/keys.h"
#include "ui/stage.h"

bool frmStart2::UseNativeDialog = false;
// Read in Load, so it has to be set before the screen is loaded.
DisplayRequest frmStart2::Request = DisplayRequest::Stored;

namespace {
constexpr double kTw = kTwipsPerPixel;

// The first line of start.dat is read whole up to this many bytes; nothing beyond is read.
constexpr int kStartLineLimit = 64 * 1024;

// The dialog as designed, for both the drawn surface and the native dialog.
constexpr double kDialogWidth = 3375, kDialogHeight = 2040;
constexpr QStringView kDialogCaption = u" Otazovna";
constexpr QStringView kDialogFace = u"MS Sans Serif";
// Its controls from bottom to top (and in focus order). The one push button is
// the dialog's default button (Enter).
struct DialogControl {
  // A pointer to member lets a table row find its control in a given screen: the constructor
  // stores through it, and RunNativeDialog reads and writes the control's value through it.
  ChoiceControl* frmStart2::*member;
  const char* name;
  ChoiceControl::Kind kind;
  double left, top, width, height;  // twips
  QStringView caption;
  double points;
};
using K = ChoiceControl::Kind;
const DialogControl kDialogControls[] = {
    {&frmStart2::Option1, "Option1", K::Option, 210, 210, 3900, 330, u" spustit hru v okně 640 x 480", 9.75},
    {&frmStart2::Option2, "Option2", K::Option, 210, 630, 3900, 330, u" spustit hru v režimu full-screen", 9.75},
    {&frmStart2::Check1, "Check1", K::Check, 210, 1155, 3165, 225, u" příště se již neptat", 8.25},
    {&frmStart2::Command1, "Command1", K::Button, 1207, 1600, 960, 330, u"OK", 8.25},
};
}  // namespace

// ---- start.dat -------------------------------------------------------------------
StartChoice ParseStartLine(const QByteArray& firstLine) {
  StartChoice c;
  QByteArray line = firstLine;
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  line = TrimSpaces(line);
  const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  // Exactly three characters are accepted: "2-1" gives mode 2 and no asking. The "-0" that
  // StartLine writes when no option is chosen has only two and comes back as not valid, so the
  // dialog asks again.
  if (line.size() != 3 || !digit(line[0]) || line[1] != '-' || !digit(line[2])) return c;
  c.valid = true;
  // Any digit is let through here; Load acts only on 1 and 2, and another digit selects no option.
  c.mode = QChar::fromLatin1(line[0]);
  c.dontAsk = line[2] == '1';
  // Any other last digit leaves the box as designed: unticked.
  return c;
}

StartChoice ReadStartFile(const QString& path) {
  // A missing path or a directory counts as no stored choice, the same result as a failed read
  // below.
  if (!files::IsRegularFile(path)) return {};
  files::AddOwnerReadWrite(path);
  const auto line = files::ReadFirstLine(path, kStartLineLimit, kStartLineLimit);
  if (!line) return {};
  return ParseStartLine(*line);
}

// The window wins if both flags are set, and with neither the digit is left out. Window without
// asking again gives "1-1", full screen with asking gives "2-0", and no option gives "-0" or "-1".
QByteArray StartLine(bool window, bool full, bool dontAsk) {
  QByteArray line;
  if (window)
    line += '1';
  else if (full)
    line += '2';
  line += '-';
  line += dontAsk ? '1' : '0';
  return line;
}

// ---- the drawn controls -------------------------------------------------------------
ChoiceControl::ChoiceControl(Screen* s, QString name, int index, Control* container, Kind k)
    : Control(s, std::move(name), index, container), kind(k) {
  Font = {"MS Sans Serif", 8.25, false};
}

// Changing Value directly would leave the old mark on the screen until the next repaint.
void ChoiceControl::SetValue(bool v) {
  Value = v;
  Update();
}

// Draws in twips, with kTw as one pixel. The offsets of half a pixel keep a line one pixel wide
// inside the control's edge instead of straddling it.
void ChoiceControl::Paint(QPainter* p) {
  p->setRenderHint(QPainter::Antialiasing);
  p->setFont(Font.ToFont());
  const QColor face(212, 208, 200), dark(128, 128, 128), black(0, 0, 0), white(255, 255, 255);
  if (kind == Kind::Button) {
    QRectF r(0, 0, width_, height_);
    p->fillRect(r, face);
    if (Default) {
      p->setPen(QPen(black, kTw));
      p->drawRect(r.adjusted(kTw / 2, kTw / 2, -kTw / 2, -kTw / 2));
      // The black frame of the default button takes the outermost pixel, so the light and dark
      // edges move in by one.
      r.adjust(kTw, kTw, -kTw, -kTw);
    }
    p->setPen(QPen(white, kTw));
    p->drawLine(r.topLeft() + QPointF(kTw / 2, kTw / 2), r.topRight() + QPointF(-kTw, kTw / 2));
    p->drawLine(r.topLeft() + QPointF(kTw / 2, kTw / 2), r.bottomLeft() + QPointF(kTw / 2, -kTw));
    p->setPen(QPen(dark, kTw));
    p->drawLine(r.bottomLeft() + QPointF(kTw, -kTw / 2), r.bottomRight() + QPointF(-kTw / 2, -kTw / 2));
    p->drawLine(r.topRight() + QPointF(-kTw / 2, kTw), r.bottomRight() + QPointF(-kTw / 2, -kTw / 2));
    p->setPen(black);
    // Uses the full area and not the reduced r, so the caption stays centred the same way with or
    // without the frame.
    p->drawText(QRectF(0, 0, width_, height_), Qt::AlignCenter, Caption);
    return;
  }
  const double box = 13 * kTw;
  // Centres the mark's box in the height: at 15 twips per pixel the box is 195, and a control 330
  // high puts it at 67.5.
  const double y = (height_ - box) / 2;
  const QRectF r(0, y, box, box);
  if (kind == Kind::Option) {
    p->setPen(QPen(dark, kTw));
    p->setBrush(white);
    p->drawEllipse(r.adjusted(kTw / 2, kTw / 2, -kTw / 2, -kTw / 2));
    if (Value) {
      p->setPen(Qt::NoPen);
      p->setBrush(black);
      p->drawEllipse(r.center(), 2.5 * kTw, 2.5 * kTw);
    }
  } else {
    p->setPen(QPen(dark, kTw));
    p->setBrush(white);
    p->drawRect(r.adjusted(kTw / 2, kTw / 2, -kTw / 2, -kTw / 2));
    if (Value) {
      p->setPen(QPen(black, 2 * kTw));
      // The tick runs through three points, in pixels from the box's corner: (3, 6.5), (5.5, 9)
      // and (10, 4), all inside the 13 pixel box.
      p->drawPolyline(QPolygonF({r.topLeft() + QPointF(3 * kTw, 6.5 * kTw), r.topLeft() + QPointF(5.5 * kTw, 9 * kTw),
                                 r.topLeft() + QPointF(10 * kTw, 4 * kTw)}));
    }
  }
  p->setPen(black);
  p->drawText(QRectF(box + 4 * kTw, 0, width_ - box - 4 * kTw, height_), Qt::AlignLeft | Qt::AlignVCenter, Caption);
}

QString ChoiceControl::DumpExtra() const {
  return QStringLiteral("value=%1 text=\"%2\"").arg(Value ? 1 : 0).arg(EscapeText(Caption));
}

// ---- the native dialog of the real program -----------------------------------------
namespace {

// Builds real Qt widgets from the same table as the drawn surface, converting twips to whole
// pixels. It only collects the answer; RunNativeDialog carries the values in and out.
class NativeStartDialog : public QDialog {
 public:
  NativeStartDialog() {
    // A title bar without a system menu or close button, which leaves OK and Esc as the ways out
    // offered by the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(kDialogCaption.toString());
    setFixedSize(qRound(kDialogWidth / kTw), qRound(kDialogHeight / kTw));
    for (const DialogControl& d : kDialogControls) {
      QAbstractButton* b = nullptr;
      switch (d.kind) {
        case K::Option: {
          auto* option = new QRadioButton(this);
          // With nothing preset the group stays empty until the player picks one.
          group.addButton(option);
          b = option;
          break;
        }
        case K::Check:
          b = new QCheckBox(this);
          break;
        case K::Button: {
          auto* button = new QPushButton(this);
          button->setDefault(true);
          button->setAutoDefault(true);
          connect(button, &QPushButton::clicked, this, &QDialog::accept);
          command = button;
          b = button;
          break;
        }
      }
      b->setText(d.caption.toString());
      b->setGeometry(qRound(d.left / kTw), qRound(d.top / kTw), qRound(d.width / kTw), qRound(d.height / kTw));
      // A point is 20 twips.
      b->setFont(res::PixelFont(kDialogFace.toString(), qRound(d.points * 20 / kTw)));
      buttons.push_back({&d, b});
    }
    group.setExclusive(true);
  }
  // The controls in the order of the layout, each with its place in it.
  std::vector<std::pair<const DialogControl*, QAbstractButton*>> buttons;
  QPushButton* command = nullptr;

 protected:
  // Esc rejects the dialog, which RunNativeDialog reports as false. Other keys go on to QDialog,
  // where Enter presses the default button.
  void keyPressEvent(QKeyEvent* e) override {
    const keys::Key* k = keys::OfQt(e->key());
    if (k && k->code == keys::kEsc) {
      reject();
      return;
    }
    QDialog::keyPressEvent(e);
  }

 private:
  QButtonGroup group;
};

}  // namespace

// ---- the screen ------------------------------------------------------------------
frmStart2::frmStart2(ProgramContext& context)
    : Screen(context, QStringLiteral("frmStart2"), kDialogWidth, kDialogHeight) {
  Caption = kDialogCaption.toString();
  BackColor = QColor(212, 208, 200);
  Scene()->setBackgroundBrush(BackColor);
  // Added before the controls, so that it lies beneath them as their background.
  auto* back = Add<Shape>("Back");
  back->FillColor = BackColor;
  back->Move(0, 0, WidthTw(), HeightTw());
  for (const DialogControl& d : kDialogControls) {
    auto* c = Add<ChoiceControl>(d.name, -1, nullptr, d.kind);
    c->Caption = d.caption.toString();
    c->Font = {kDialogFace.toString(), d.points, false};
    c->Default = d.kind == K::Button;
    c->Move(d.left, d.top, d.width, d.height);
    this->*d.member = c;
  }

  Option1->OnClick = [this] { SelectOption(Option1); };
  Option2->OnClick = [this] { SelectOption(Option2); };
  Check1->OnClick = [this] { Check1->SetValue(!Check1->Value); };
  Command1->OnClick = [this] { Command1Click(); };
}

// Sets both options on each call, which keeps them exclusive: choosing one always clears the
// other.
void frmStart2::SelectOption(ChoiceControl* o) {
  Option1->SetValue(o == Option1);
  Option2->SetValue(o == Option2);
}

void frmStart2::Load() {
  // A choice for this run alone: nothing is read or written.
  if (Request == DisplayRequest::Window || Request == DisplayRequest::FullScreen) {
    // The option has to be selected first, because ApplyDisplayChoice reads the controls and not
    // the request.
    SelectOption(Request == DisplayRequest::Window ? Option1 : Option2);
    ApplyDisplayChoice();
    return;
  }
  const StartChoice c = ReadStartFile(Rt().ProgramPath("start.dat"));
  if (c.valid) {
    // Stored values fill the controls even when the dialog is still going to ask, so the last
    // answer appears preset.
    Check1->SetValue(c.dontAsk);
    if (c.mode == QLatin1Char('1')) SelectOption(Option1);
    if (c.mode == QLatin1Char('2')) SelectOption(Option2);
    // A stored "1-1" goes straight on in a window, while "1-0" selects Option1 and waits for OK.
    // DisplayRequest::Ask waits in both cases.
    if (Check1->Value && Request != DisplayRequest::Ask) {
      ApplyDisplayChoice();
      return;
    }
  }
  // Esc in the native dialog ends the program; nothing is written.
  if (UseNativeDialog && !RunNativeDialog()) Rt().End(0);
}

// Copies the drawn controls' values into the dialog, runs it to its end and copies the answer
// back. After a cancel it returns before copying, so the controls and start.dat stay as they were.
bool frmStart2::RunNativeDialog() {
  NativeStartDialog d;
  for (const auto& [place, b] : d.buttons)
    if (place->kind != K::Button) b->setChecked((this->*place->member)->Value);
  if (QScreen* sc = QGuiApplication::primaryScreen()) d.move(sc->geometry().center() - d.rect().center());
  d.command->setFocus();
  if (d.exec() != QDialog::Accepted) return false;
  for (const auto& [place, b] : d.buttons)
    if (place->kind != K::Button) (this->*place->member)->SetValue(b->isChecked());
  // Takes the same path as OK on the drawn surface, so saving and going on are written only once.
  Command1Click();
  return true;
}

void frmStart2::KeyDown(int& keyCode, int) {
  if (keyCode == keys::kEsc) {
    Rt().End(0);
    return;
  }
  if (keyCode == keys::kEnter) {
    // Cleared through the reference, so the caller no longer sees the Enter that is handled here.
    keyCode = 0;
    Command1Click();
  }
}

// Saves before applying, since ApplyDisplayChoice closes this screen. OK with no option selected
// is accepted too and stores a line without a mode.
void frmStart2::Command1Click() {
  const QString path = Rt().ProgramPath("start.dat");
  // A read-only file from an earlier run is replaced all the same; a failed write is skipped.
  files::WriteWhole(path, StartLine(Option1->Value, Option2->Value, Check1->Value) + "\r\n");
  ApplyDisplayChoice();
}

// With neither option on, FULL keeps the value it had. It is set before the next screen opens, and
// the notice screen reads it later in its Load to decide on the display mode.
void frmStart2::ApplyDisplayChoice() {
  if (Option1->Value) Vars().frmSplash.FULL = kFalse;
  if (Option2->Value) Vars().frmSplash.FULL = kTrue;
  Close();
  Screens().Show<frmStartUp>();
}
