// otazovna-art: renders the game's pictures for review.
//
//   otazovna-art contact-sheet OUT.png   every named bitmap and screen picture
//                                        at 1:1 with its name
//   otazovna-art export DIR              each picture as DIR/NAME.png
//   otazovna-art mock-screen OUT.png     the main game screen put together
//   otazovna-art icons DIR NAME          the program icon as DIR/SIZExSIZE/apps/NAME.png
//                                        for the desktop's icon theme
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

#include "resources/art/art.h"
#include "resources/bitmaps.h"
#include "resources/fonts.h"

namespace {

// The name does double duty: ContactSheet prints it as the caption and Export turns it into a file
// name. The image may be null, which ContactSheet shows as a red block and Export counts as a
// failed picture.
struct Item {
  QString name;
  QImage image;
};

// Names have to stay distinct even after Export has replaced their special characters, because two
// pictures with the same file name would overwrite each other there.
QList<Item> AllPictures() {
  QList<Item> items;
  for (const QString& n : res::NamedBitmapNames()) items.append({n, res::NamedBitmap(n)});
  for (const QString& k : res::ScreenPictureNames()) items.append({k, res::ScreenPicture(k)});
  items.append({QStringLiteral("ARROW"), res::ArrowImage()});
  items.append({QStringLiteral("icon 64"), res::ProgramIcon().pixmap(64, 64).toImage()});
  items.append({QStringLiteral("icon 32"), res::ProgramIcon().pixmap(32, 32).toImage()});
  items.append({QStringLiteral("icon 16"), res::ProgramIcon().pixmap(16, 16).toImage()});
  return items;
}

// Works in two passes: the first only computes positions, because the sheet's height is not known
// until the last picture has its place, and the second draws. Returns 0, or 1 when the sheet
// cannot be saved.
int ContactSheet(const QString& out) {
  const QList<Item> items = AllPictures();
  constexpr int kSheetWidth = 1700, kGap = 14, kLabel = 16;
  // Shelf layout: pictures left to right, a new shelf when the row is full.
  struct Placed {
    // Points into the items list of ContactSheet, which therefore must stay unchanged for as long
    // as the placements are in use.
    const Item* item;
    QPoint at;
  };
  QList<Placed> placed;
  const QFontMetrics fm(res::PixelFont(QStringLiteral("Arial"), 11));
  auto caption = [](const Item& it, QSize s) {
    return QStringLiteral("%1  %2x%3").arg(it.name).arg(s.width()).arg(s.height());
  };
  // A cell is as wide as the wider of picture and caption, so the long caption of a tiny picture
  // does not run into its neighbour.
  auto cellWidth = [&](const Item& it, QSize s) { return std::max(s.width(), fm.horizontalAdvance(caption(it, s))); };
  int x = kGap, y = kGap, shelf = 0;
  for (const Item& it : items) {
    const QSize s = it.image.isNull() ? QSize(80, 20) : it.image.size();
    // The second condition keeps a picture that is wider than the sheet from opening a new shelf
    // when it already stands first on one; it is placed there and cut off at the right edge.
    if (x + cellWidth(it, s) + kGap > kSheetWidth && x > kGap) {
      x = kGap;
      // With a tallest picture of 100 pixels the first shelf starts at 14 and the next at 14 + 100
      // + 16 + 14 = 144.
      y += shelf + kLabel + kGap;
      shelf = 0;
    }
    placed.append({&it, QPoint(x, y)});
    x += cellWidth(it, s) + kGap;
    shelf = std::max(shelf, s.height());
  }
  // The loop adds a shelf's height only when the next shelf begins, so the last one is added here.
  const int height = y + shelf + kLabel + kGap;
  QImage sheet(kSheetWidth, height, QImage::Format_RGB32);
  sheet.fill(QColor(52, 54, 62));
  QPainter p(&sheet);
  p.setFont(res::PixelFont(QStringLiteral("Arial"), 11));
  for (const Placed& pl : placed) {
    const QImage& img = pl.item->image;
    const QSize s = img.isNull() ? QSize(80, 20) : img.size();
    p.setPen(QColor(110, 112, 124));
    // drawRect puts its right and bottom lines at x + width and y + height, so this frame lies one
    // pixel outside the picture on all four sides and covers none of it.
    p.drawRect(QRect(pl.at - QPoint(1, 1), s + QSize(1, 1)));
    if (img.isNull()) {
      p.fillRect(QRect(pl.at, s), Qt::red);
    } else {
      p.drawImage(pl.at, img);
    }
    p.setPen(QColor(230, 230, 236));
    p.drawText(QRect(pl.at.x(), pl.at.y() + s.height() + 2, cellWidth(*pl.item, s) + kGap, kLabel),
               Qt::AlignLeft | Qt::AlignTop, caption(*pl.item, s));
  }
  p.end();
  if (!sheet.save(out)) {
    std::fprintf(stderr, "otazovna-art: cannot write %s\n", qPrintable(out));
    return 1;
  }
  std::printf("%lld pictures on %s (%dx%d)\n", static_cast<long long>(items.size()), qPrintable(out), kSheetWidth,
              height);
  return 0;
}

// The main game screen put together from the pictures, with sample texts, to
// judge how the pieces sit next to each other.
int MockScreen(const QString& out) {
  QImage screen(640, 480, QImage::Format_RGB32);
  screen.fill(Qt::black);
  QPainter p(&screen);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.drawImage(58, 21, res::NamedBitmap(QStringLiteral("FADE2")));
  // At y = -1 the picture's top pixel row falls outside the screen.
  p.drawImage(456, -1, res::NamedBitmap(QStringLiteral("S07")));
  p.drawImage(96, 240, res::NamedBitmap(QStringLiteral("N-5050X")));
  p.drawImage(192, 240, res::NamedBitmap(QStringLiteral("N-TEL")));
  p.drawImage(288, 240, res::NamedBitmap(QStringLiteral("N-DIV")));
  p.drawImage(8, 7, res::ScreenPicture(QStringLiteral("frmMain.picMenu(1)")));
  p.drawImage(0, 296, res::NamedBitmap(QStringLiteral("ZADANI")));
  p.drawImage(0, 392, res::NamedBitmap(QStringLiteral("A-M")));
  p.drawImage(320, 392, res::NamedBitmap(QStringLiteral("B-O")));
  p.drawImage(0, 440, res::NamedBitmap(QStringLiteral("C-Z")));
  p.drawImage(320, 440, res::NamedBitmap(QStringLiteral("D-M")));
  QFont f = res::PixelFont(QStringLiteral("MS Sans Serif"), 18);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(60, 326, 520, 28), Qt::AlignCenter,
             QStringLiteral("Které město je hlavním městem Moravskoslezského kraje?"));
  // These are UTF-8 bytes, so they go through fromUtf8 below to keep their accented letters.
  const char* answers[4] = {"Ostrava", "Opava", "Olomouc", "Frýdek-Místek"};
  const QPoint at[4] = {{80, 400}, {400, 400}, {80, 448}, {400, 448}};
  for (int i = 0; i < 4; ++i)
    p.drawText(QRect(at[i], QSize(233, 25)), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(answers[i]));
  p.end();
  return screen.save(out) ? 0 : 1;
}

// A picture that cannot be saved does not stop the others; failures are counted and turn the exit
// status into 1 at the end.
int Export(const QString& dir) {
  if (!QDir().mkpath(dir)) {
    std::fprintf(stderr, "otazovna-art: cannot create %s\n", qPrintable(dir));
    return 1;
  }
  int failed = 0;
  for (const Item& it : AllPictures()) {
    QString file = it.name;
    // Slashes are replaced too, so a name cannot lead into another folder. "icon 64" becomes
    // "icon_64", while "frmMain.picMenu(1)" stays as it is.
    file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.()-]")), QStringLiteral("_"));
    if (!it.image.save(QDir(dir).filePath(file + QStringLiteral(".png")))) ++failed;
  }
  if (failed) std::fprintf(stderr, "otazovna-art: %d pictures could not be written\n", failed);
  return failed ? 1 : 0;
}

// The sizes a desktop's icon theme looks for first.
int Icons(const QString& dir, const QString& name) {
  // The first size that fails ends the run, and the smaller sizes written before it stay on disk.
  // Both %2 marks take the same number, giving folders such as 16x16/apps.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString sub = QStringLiteral("%1/%2x%2/apps").arg(dir).arg(size);
    if (!QDir().mkpath(sub) || !res::art::Emblem(size).save(sub + "/" + name + ".png")) {
      std::fprintf(stderr, "otazovna-art: cannot write the %dx%d icon into %s\n", size, size, qPrintable(sub));
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Has to happen before the QGuiApplication is constructed, since that is when Qt picks its
  // platform plugin. A value set by the user is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Comes after the application object, which Qt's font handling needs, and before the commands,
  // which draw text.
  res::LoadBundledFonts();
  // The first entry is the program itself, so a command with one parameter makes three arguments
  // and icons makes four.
  const QStringList args = app.arguments();
  if (args.size() == 3 && args[1] == QLatin1String("contact-sheet")) return ContactSheet(args[2]);
  if (args.size() == 3 && args[1] == QLatin1String("export")) return Export(args[2]);
  if (args.size() == 3 && args[1] == QLatin1String("mock-screen")) return MockScreen(args[2]);
  if (args.size() == 4 && args[1] == QLatin1String("icons")) return Icons(args[2], args[3]);
  std::fprintf(stderr,
               "usage: otazovna-art contact-sheet OUT.png\n"
               "       otazovna-art export DIR\n"
               "       otazovna-art mock-screen OUT.png\n"
               "       otazovna-art icons DIR NAME\n");
  // 2 marks a wrong command line, as opposed to 1 for a command that failed.
  return 2;
}
