/*
 * Draws the game's controls and keeps the graphics scene, the journal and the screen reader
 * informed of their state. Setters store a value, then ask the control's ControlItem for a repaint
 * or tell the reader what kind of change it was; Qt calls ControlItem::paint, which clips and
 * hands over to the virtual Paint. Sizes pass through the virtual Move, whether they come from a
 * label's text, a picture or a clip's frame. A control has to be destroyed while its item still
 * exists, because the destructor detaches the item and leaves its deletion to the scene.
 */
#include "ui/controls.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/twips.h"
#include "media/probe.h"
#include "media/runtime.h"
#include "resources/bitmaps.h"
#include "resources/fonts.h"
#include "ui/predraw.h"
#include "ui/reader.h"
#include "ui/screen.h"

namespace {

// A rectangle of device pixels on whole pixels: each edge to the nearest
// pixel boundary, so two rectangles that share an edge still share it.
QRect OnWholePixels(const QRectF& r) {
  // Edges are rounded, not the width: 10.4 to 20.6 becomes 10 to 21, and a neighbour starting at
  // 20.6 starts at 21 too. A separately rounded width could leave a gap or an overlap of one
  // pixel.
  const int left = int(std::lround(r.left())), top = int(std::lround(r.top()));
  const int right = int(std::lround(r.right())), bottom = int(std::lround(r.bottom()));
  return QRect(left, top, right - left, bottom - top);
}

// Draws a picture into `target` (twips of the item). At 1:1 the picture is
// drawn as it is; at any other size a picture of the game's own is drawn
// again at the size it takes on the output, on whole device pixels, so its
// edges stay one pixel wide and neighbouring pictures meet without a seam.
// Other pictures are scaled smoothly.
void DrawPicture(QPainter* p, const QRectF& target, const QImage& image, Screen& screen, const QGraphicsItem& item) {
  const QTransform t = p->deviceTransform();
  // The transform maps twips to device pixels, so at 1:1 its scale times the twips of a pixel is
  // 1, give or take floating-point error.
  const bool oneToOne = t.type() <= QTransform::TxScale && std::abs(t.m11() * kTwipsPerPixel - 1) < 1e-9 &&
                        std::abs(t.m22() * kTwipsPerPixel - 1) < 1e-9;
  const QString source = oneToOne ? QString() : res::PictureSource(image);
  // A rotated or mirrored picture does not fit an upright whole-pixel rectangle and takes the
  // smooth path at the end.
  if (!source.isEmpty() && t.type() <= QTransform::TxScale && t.m11() > 0 && t.m22() > 0) {
    const QRect whole = OnWholePixels(t.mapRect(target));
    // Only what lies on the screen's surface is drawn: a background that
    // hangs out of the screen is not drawn into the bars beside it.
    const QRectF surface = item.mapRectFromScene(QRectF(0, 0, screen.WidthTw(), screen.HeightTw()));
    const QRect shown = whole & OnWholePixels(t.mapRect(surface));
    // Leaves before the picture is noted, so one wholly outside the surface is neither recorded
    // nor requested.
    if (whole.isEmpty() || shown.isEmpty()) return;
    NoteShownPicture(screen, source, item.mapRectToScene(target));
    const bool later = screen.Painting().timing == PictureTiming::Later;
    // The part wanted is given relative to the picture's own corner: with the picture at x = -50
    // and the surface from 0, it starts at 50.
    const QImage pic = res::PictureAt(source, whole.size(), shown.translated(-whole.topLeft()),
                                      later ? res::PictureWait::Later : res::PictureWait::Draw);
    // Not ready yet: the scaled drawing below stands in for it, and the count tells whoever paints
    // that a sharper frame is still to come.
    if (pic.isNull() && later) ++screen.Painting().stoodIn;
    if (!pic.isNull()) {
      p->save();
      // Straight onto the device pixels (a high-density output included).
      const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
      // Replaces the item's transform; 1/dpr cancels the device's own scaling, so one unit is one
      // device pixel and the picture is not resampled.
      p->setWorldTransform(QTransform::fromScale(1 / dpr, 1 / dpr));
      p->drawImage(shown.topLeft(), pic);
      p->restore();
      return;
    }
  }
  p->setRenderHint(QPainter::SmoothPixmapTransform);
  p->drawImage(target, image);
}

}  // namespace

// ---- item --------------------------------------------------------------------
QRectF ControlItem::boundingRect() const {
  if (!control_) return {};
  // The margin goes round all four sides, so a level line of height 0 with a margin of 60 still
  // gets a box 120 twips high to be painted in.
  const double m = control_->PaintMargin();
  return QRectF(-m, -m, std::max(0.0, control_->Width()) + 2 * m, std::max(0.0, control_->Height()) + 2 * m);
}

QPainterPath ControlItem::shape() const {
  // Clicks and the clipping of children follow the control's own box.
  QPainterPath path;
  // Leaves out the paint margin: the strip boundingRect adds is for drawing and takes no clicks.
  if (control_) path.addRect(QRectF(0, 0, std::max(0.0, control_->Width()), std::max(0.0, control_->Height())));
  return path;
}

void ControlItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
  if (!control_) return;
  p->save();
  QRectF clip = boundingRect();
  // A wrapped label's box holds its lines at the window's size; drawn larger,
  // the text does not scale exactly with the box, and its last line keeps
  // its descenders by reaching into the room below (its container still clips).
  if (const auto* label = dynamic_cast<const Label*>(control_); label && label->WordWrap) {
    const QTransform t = p->deviceTransform();
    if (std::abs(t.m11() * kTwipsPerPixel - 1) > 1e-9 || std::abs(t.m22() * kTwipsPerPixel - 1) > 1e-9)
      clip.setBottom(clip.bottom() + QFontMetricsF(label->Font.ToFont()).descent());
  }
  // Intersecting keeps the clip Qt has already set for a container that clips its children;
  // replacing it would let a child draw outside its picture box.
  p->setClipRect(clip, Qt::IntersectClip);
  control_->Paint(p);
  p->restore();
}

// ---- control -----------------------------------------------------------------
Control::Control(Screen* screen, QString name, int index, Control* container)
    : screen_(screen), name_(std::move(name)), index_(index), container_(container) {
  item_ = new ControlItem(this);
  if (container_) {
    // As a child item it is placed relative to the container, and moves and hides with it.
    item_->setParentItem(container_->Item());
  } else {
    screen_->Scene()->addItem(item_);
  }
  item_->setZValue(screen_->TakeZ());
}

Control::~Control() {
  reader::Forget(this);
  // The item may outlive the control in the scene; once detached it has an empty box and paints
  // nothing.
  if (item_) item_->Detach();
}

void Control::SetEnabled(bool v) {
  // Equal values return early, so the reader hears of real changes only. No repaint is asked for,
  // as no Paint here looks at this flag.
  if (v == enabled_) return;
  enabled_ = v;
  reader::Changed(this, reader::Change::State);
}

void Control::SetReaderName(const QString& name) {
  if (name == ReaderName) return;
  // Writing the public field directly skips the announcement.
  ReaderName = name;
  reader::Changed(this, reader::Change::Name);
}

void Control::SetReaderState(const QString& state) {
  if (state == readerState_) return;
  readerState_ = state;
  reader::Changed(this, reader::Change::State);
}

void Control::SetReaderChecked(bool checked) {
  if (checked == readerChecked_) return;
  readerChecked_ = checked;
  reader::Changed(this, reader::Change::State);
}

QString Control::FullName() const {
  // A negative index means a control outside an array; index 0 is a real element and gives
  // "name(0)".
  return index_ >= 0 ? QStringLiteral("%1(%2)").arg(name_).arg(index_) : name_;
}

void Control::Move(double left, double top, double width, double height) {
  // Has to come before the fields change, because Qt still needs the old bounding box for its
  // index. A mere change of place is covered by setPos.
  if (width != width_ || height != height_) item_->GeometryWillChange();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  item_->setPos(left_, top_);
  // ClipsChildren is virtual and would give the base answer in Control's constructor, so a picture
  // box starts clipping with its first Move.
  if (ClipsChildren()) item_->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
  item_->update();
}

void Control::SetVisible(bool v) {
  if (v != visible_)
    screen_->Rt().Log(QStringLiteral("visible %1.%2 %3").arg(screen_->Name(), FullName()).arg(v ? 1 : 0));
  const bool changed = v != visible_;
  visible_ = v;
  item_->setVisible(v);
  if (changed) reader::Changed(this, reader::Change::Visible);
}

bool Control::EffectivelyVisible() const {
  // A child keeps its own flag when its container is hidden, so the whole chain up to the
  // outermost container has to agree.
  for (const Control* c = this; c; c = c->container_)
    if (!c->visible_) return false;
  return true;
}

bool Control::EffectivelyEnabled() const {
  for (const Control* c = this; c; c = c->container_)
    if (!c->enabled_) return false;
  return true;
}

void Control::SetZ(double z) {
  item_->setZValue(z);
}
void Control::Update() {
  item_->update();
}

QFont FontSpec::ToFont() const {
  return res::TwipFont(face, points, bold);
}

// ---- label -------------------------------------------------------------------
void Label::SetCaption(const QString& text) {
  const bool changed = text != caption_;
  caption_ = text;
  // Runs for an unchanged caption too, so setting it again refits a label whose Font was written
  // directly.
  Refit();
  Update();
  if (changed) reader::Changed(this, reader::Change::Name);
}

void Label::SetBold(bool bold) {
  Font.bold = bold;
  Refit();
  Update();
}

void Label::SetAutoSize(bool on) {
  autoSize_ = on;
  Refit();
}

void Label::SetWordWrap(bool on) {
  WordWrap = on;
  Refit();
}

void Label::Refit() {
  // Without auto size the box stays as it was last set, also right after auto size is switched
  // off.
  if (!autoSize_) return;
  const QFontMetricsF fm(Font.ToFont());
  if (WordWrap) {
    // Keeps its width and grows downwards.
    const QRectF r = fm.boundingRect(QRectF(0, 0, width_, 1e6), Qt::TextWordWrap, caption_);
    // An empty caption still gets the height of one line. Rounding up keeps a fraction of a twip
    // from cutting the text.
    Move(left_, top_, width_, std::ceil(std::max(r.height(), fm.lineSpacing())));
  } else {
    // The left edge stays put whatever the alignment. An empty caption gives width 0, and the
    // window's hit test passes over such a label.
    Move(left_, top_, std::ceil(fm.horizontalAdvance(caption_)), std::ceil(fm.lineSpacing()));
  }
}

void Label::Paint(QPainter* p) {
  if (!Transparent) p->fillRect(QRectF(0, 0, width_, height_), BackColor);
  p->setFont(Font.ToFont());
  p->setPen(ForeColor);
  int flags = Qt::AlignTop | Qt::TextDontClip;  // the item clips
  flags |= Alignment == TextAlign::Center  ? Qt::AlignHCenter
           : Alignment == TextAlign::Right ? Qt::AlignRight
                                           : Qt::AlignLeft;
  if (WordWrap) flags |= Qt::TextWordWrap;
  p->drawText(QRectF(0, 0, width_, height_), flags, caption_);
}

QString Label::DumpExtra() const {
  return QStringLiteral("text=\"%1\"").arg(EscapeText(caption_));
}

// ---- image -------------------------------------------------------------------
void Image::SetPicture(const QString& bitmapName) {
  const QImage img = res::NamedBitmap(bitmapName);
  if (img.isNull()) return;  // a missing bitmap leaves the previous picture
  SetPictureImage(img, bitmapName.toUpper());
}

void Image::SetPictureImage(const QImage& img, const QString& name) {
  // The journal gets named changes only; the image itself is replaced below in either case.
  if (!name.isEmpty() && name != pictureName_)
    screen_->Rt().Log(QStringLiteral("picture %1.%2 %3").arg(screen_->Name(), FullName(), name));
  image_ = img;
  pictureName_ = name;
  // An image follows its picture unless it stretches, a picture box only with AutoSizeToPicture. A
  // null picture clears the image and leaves the size alone.
  if (ResizesToPicture() && !img.isNull())
    Move(left_, top_, img.width() * kTwipsPerPixel, img.height() * kTwipsPerPixel);
  Update();
}

void Image::Paint(QPainter* p) {
  if (image_.isNull()) return;
  const QRectF target = Stretch ? QRectF(0, 0, width_, height_)
                                : QRectF(0, 0, image_.width() * kTwipsPerPixel, image_.height() * kTwipsPerPixel);
  DrawPicture(p, target, image_, *screen_, *item_);
}

QString Image::DumpExtra() const {
  return pictureName_.isEmpty() ? QString() : QStringLiteral("picture=%1").arg(pictureName_);
}

void PictureBox::SetBackColor(const QColor& c) {
  if (c != BackColor)
    screen_->Rt().Log(QStringLiteral("color %1.%2 %3 %4 %5")
                          .arg(screen_->Name(), FullName())
                          .arg(c.red())
                          .arg(c.green())
                          .arg(c.blue()));
  BackColor = c;
  Update();
}

void PictureBox::Paint(QPainter* p) {
  // Back, picture and border are painted in this order, so the border stays visible over a picture
  // that fills the box.
  if (HasBack) p->fillRect(QRectF(0, 0, width_, height_), BackColor);
  if (!image_.isNull())
    DrawPicture(p, QRectF(0, 0, image_.width() * kTwipsPerPixel, image_.height() * kTwipsPerPixel), image_, *screen_,
                *item_);
  if (Border) {
    p->setPen(QPen(QColor(128, 128, 128), kTwipsPerPixel));
    p->setBrush(Qt::NoBrush);
    // A pen is centred on its path. Half a pixel inwards puts the whole stroke inside the box,
    // where the item's clip would otherwise cut off its outer half.
    p->drawRect(QRectF(kTwipsPerPixel / 2, kTwipsPerPixel / 2, width_ - kTwipsPerPixel, height_ - kTwipsPerPixel));
  }
}

// ---- shape and line ----------------------------------------------------------
void Shape::Paint(QPainter* p) {
  if (Filled) p->fillRect(QRectF(0, 0, width_, height_), FillColor);
  if (HasBorder) {
    const double w = BorderWidth * kTwipsPerPixel;
    p->setPen(QPen(BorderColor, w));
    p->setBrush(Qt::NoBrush);
    // With a 4-pixel border on a 100-pixel box the path runs from 2 to 98 and the ink from 0 to
    // 100.
    p->drawRect(QRectF(w / 2, w / 2, width_ - w, height_ - w));
  }
}

LineCtl::LineCtl(Screen* s, QString name, int index, Control* container, double x1, double y1, double x2, double y2)
    : Control(s, std::move(name), index, container), x1_(x1), y1_(y1), x2_(x2), y2_(y2) {
  // The box loses the line's direction: x from 300 to 100 gives left 100 and width 200. The end
  // points are therefore kept as well, to tell which diagonal to draw.
  Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

QString LineCtl::DumpExtra() const {
  return QStringLiteral("x1=%1 y1=%2 x2=%3 y2=%4").arg(x1_).arg(y1_).arg(x2_).arg(y2_);
}

void LineCtl::Paint(QPainter* p) {
  p->setRenderHint(QPainter::Antialiasing);
  p->setPen(QPen(Color, BorderWidth * kTwipsPerPixel, Qt::SolidLine, Qt::RoundCap));
  // The end points are in the container's coordinates; taking off the box's corner turns 300 and
  // 100 into 200 and 0. The round caps reach past them into the paint margin.
  p->drawLine(QPointF(x1_ - left_, y1_ - top_), QPointF(x2_ - left_, y2_ - top_));
}

// ---- text box ----------------------------------------------------------------
// The editing itself is in textbox_edit.cpp.
void TextBox::SetText(const QString& t) {
  text_ = t;
  // Keeps the caret inside a shorter text: at 5 in "hello" it goes to 2 when the text becomes
  // "hi".
  SelStart = std::min<int>(SelStart, text_.size());
  SelLength = 0;
  caretAtStart_ = false;
  Update();
  reader::Changed(this, reader::Change::Name);
  // Comes last, so the handler finds text and selection settled. It fires for an equal text too; a
  // handler that calls SetText again without a condition would never end.
  if (OnChange) OnChange();
}

QRectF TextBox::TextRect() const {
  return QRectF(45, 30, width_ - 90, height_ - 60);
}

void TextBox::Paint(QPainter* p) {
  p->fillRect(QRectF(0, 0, width_, height_), BackColor);
  p->setFont(Font.ToFont());
  p->setPen(ForeColor);
  const QRectF r = TextRect();
  // Caret and selection are placed by the width of the text before them, which holds for a single
  // line; a multi-line box shows neither.
  const bool focused = screen_->Focus == this && !MultiLine;
  if (focused && SelLength > 0) {
    // The selection in inverted colours.
    const QFontMetricsF fm(Font.ToFont());
    const double x0 = r.left() + fm.horizontalAdvance(text_.left(SelStart));
    const double x1 = r.left() + fm.horizontalAdvance(text_.left(SelStart + SelLength));
    p->fillRect(QRectF(x0, r.center().y() - fm.height() / 2, x1 - x0, fm.height()), ForeColor);
  }
  // A line break is CR LF, or a lone CR or LF while it is being typed.
  QString shown = text_;
  // The pair has to go first: replacing lone CRs before it would turn one CR LF into two line
  // breaks.
  shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  p->drawText(r, MultiLine ? (Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap) : (Qt::AlignLeft | Qt::AlignVCenter),
              shown);
  // The selected part is drawn again over the normal text, in the back colour on the bar filled
  // above.
  if (focused && SelLength > 0) {
    const QFontMetricsF fm(Font.ToFont());
    const double x0 = r.left() + fm.horizontalAdvance(text_.left(SelStart));
    p->setPen(BackColor);
    p->drawText(QRectF(x0, r.top(), r.right() - x0, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                text_.mid(SelStart, SelLength));
  }
  if (focused) {
    const QFontMetricsF fm(Font.ToFont());
    // With a selection the caret stands at whichever end Caret() gives, not always at SelStart.
    const double x = r.left() + fm.horizontalAdvance(text_.left(Caret()));
    p->setPen(QPen(ForeColor, 20));
    p->drawLine(QPointF(x, r.center().y() - fm.ascent() / 2 - 20), QPointF(x, r.center().y() + fm.ascent() / 2 + 20));
  }
}

QString TextBox::DumpExtra() const {
  // One arg call with three values fills the places in a single pass, so a "%2" typed into the
  // text is not taken for a place.
  return QStringLiteral("text=\"%1\" selstart=%2 sellength=%3")
      .arg(EscapeText(text_), QString::number(SelStart), QString::number(SelLength));
}

// ---- media player ------------------------------------------------------------
MediaPlayer::MediaPlayer(Screen* s, QString name, int index, Control* container, bool showsClip)
    : Control(s, std::move(name), index, container), showsClip_(showsClip) {
  backend_ = screen_->Rt().Media().CreatePlayer(s->Name() + "." + FullName(), showsClip ? Item() : nullptr);
  // The base version is named to set the flag and hide the item without going through the backend.
  if (!showsClip) Control::SetVisible(false);
}

MediaPlayer::~MediaPlayer() {
  // Stops the sound or clip without a journal entry, while the item the backend was given is still
  // attached.
  if (backend_) backend_->Stop();
}

void MediaPlayer::Journal(const QString& what) {
  screen_->Rt().Log(QStringLiteral("%1 %2.%3").arg(what, screen_->Name(), FullName()));
}

void MediaPlayer::SetFileName(const QString& absolutePath) {
  // The path is kept even if the file turns out unplayable, so FileName and the dump show what was
  // asked for while the backend gets an empty name.
  file_ = absolutePath;
  auto& rt = screen_->Rt();
  // A damaged file is handed over like a missing one: the player stays empty.
  const QString verdict = media::PlayableSuffix(rt.Media(), absolutePath);
  const bool exists = verdict.isEmpty();
  rt.Log(QStringLiteral("file %1.%2 %3%4").arg(screen_->Name(), FullName(), rt.JournalPath(absolutePath), verdict));
  if (AutoSize && exists) {
    QSize s = media::FrameSize(absolutePath);
    const QSize d = DesignFrame;
    // With a design of 320 x 240, a clip of 640 x 480 is twice as large both ways and is shown at
    // 320 x 240; one of 640 x 240 gives 2 and 1 and keeps its own size. The empty check also
    // guards the division.
    if (!d.isEmpty() && !s.isEmpty() && s.width() % d.width() == 0 && s.height() % d.height() == 0 &&
        s.width() / d.width() == s.height() / d.height())
      s = d;
    if (!s.isEmpty()) Move(left_, top_, s.width() * kTwipsPerPixel, s.height() * kTwipsPerPixel);
  }
  backend_->SetFile(exists ? absolutePath : QString());
}

void MediaPlayer::Play() {
  Journal("play");
  backend_->Play();
}

void MediaPlayer::Stop() {
  Journal("stop");
  backend_->Stop();
}

void MediaPlayer::SetRate(double r) {
  rate_ = r;
  screen_->Rt().Log(QStringLiteral("rate %1.%2 %3").arg(screen_->Name(), FullName()).arg(r));
  backend_->SetRate(r);
}

void MediaPlayer::SetLooping(bool loop) {
  backend_->SetLooping(loop);
}

void MediaPlayer::Move(double left, double top, double width, double height) {
  // Compared before the base Move overwrites the old place. A change of size alone reaches the
  // backend but not the journal.
  const bool moved = left != left_ || top != top_;
  Control::Move(left, top, width, height);
  if (backend_) {
    if (moved)
      screen_->Rt().Log(QStringLiteral("place %1.%2 %3 %4").arg(screen_->Name(), FullName()).arg(left).arg(top));
    backend_->Place(left, top, width, height);
  }
}

void MediaPlayer::SetVisible(bool v) {
  // A player without a clip stays hidden even when asked to show.
  Control::SetVisible(v && showsClip_);
  if (backend_) backend_->SetVisibleClip(v && showsClip_);
}

QString MediaPlayer::DumpExtra() const {
  return file_.isEmpty() ? QString() : QStringLiteral("file=%1").arg(screen_->Rt().JournalPath(file_));
}
