#pragma once
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace res {

// A named bitmap carried inside the program ("A-M", "S07", "C15", "FADE2",
// "N-DIVX", "FF-R-C", "ZADANI" ...), 24-bit without alpha. The name is
// matched without regard to case or surrounding blanks. Unknown names give a
// null image. Drawn once when first asked for and kept; safe to call from any
// thread. Needs a running QGuiApplication (without one: a null image).
QImage NamedBitmap(const QString& name);
QStringList NamedBitmapNames();

// The fixed pictures of individual screens, keyed "frmMenu.picBG",
// "frmCredits.tit1", "frmMain.picMenu(1)" ..., each at the size of its
// control, 24-bit. Keys match without regard to case. Unknown keys give a
// null image.
QImage ScreenPicture(const QString& key);
QStringList ScreenPictureNames();

// Every picture above is drawn by the game's own code, so it can be drawn
// again at the size it is shown at instead of being enlarged. The images the
// two functions above give carry where they came from; PictureSource reads it
// (empty for any other image).
QString PictureSource(const QImage& img);
// The picture of that source drawn at `device` pixels (its whole size on the
// output), or only the window `part` of it (in those pixels; empty: all of
// it). 32-bit opaque. The ladder ("S00" ... "S15") ends where the question bar
// in front of it begins (its foot is never shown at a size). Kept in a cache of the most recently used ones, at most
// PictureCacheBudget() bytes; a size not asked for lately drops out of it.
// Null for an unknown source or an empty size.
// Later: a null image comes back at once for a picture not in the cache yet,
// and it is queued; DrawQueuedPictures draws the queue on worker threads
// (the window starts them once its paint is done, so they do not slow it).
// Ask again while PicturesBeingDrawn. The window first asks for every picture
// of a paint this way, has them drawn side by side (DrawPicturesNow) and only
// then paints, so nothing is ever shown enlarged.
enum class PictureWait { Draw, Later };
QImage PictureAt(const QString& source, QSize device, QRect part = {}, PictureWait wait = PictureWait::Draw);
void DrawQueuedPictures();
bool PicturesBeingDrawn();
// Draws the queue on the worker threads and returns once every picture asked
// for Later is in the cache (those an earlier paint started included).
void DrawPicturesNow();
// The cache holds at least kPictureCacheBudget bytes, and for a large output two
// and a half times its pixels, so that every picture of one screen fits at once
// (a background alone takes 99.5 MB at 7680 x 4320). The window sets it from
// its size in device pixels.
inline constexpr qint64 kPictureCacheBudget = 56ll * 1024 * 1024;
void FitPictureCacheTo(QSize output);
// Draws a picture at a size on a worker thread for a screen that is not shown
// yet, only while the cache has room for it beside what it holds and what is
// being drawn: it never pushes out a picture of the screen that stands.
// False when there is no room; true when it is queued, in the cache already or
// nothing to draw.
bool DrawAhead(const QString& source, QSize device, QRect part = {});
// The program is ending: drawings not started yet are dropped (one being drawn
// ends by itself), so nothing holds up the exit.
void StopDrawing();
qint64 PictureCacheBudget();
// What the cache holds now, in bytes of picture data, and how many pictures
// were drawn for it so far (for measuring).
qint64 PictureCacheBytes();
qint64 PicturesDrawnAtSize();

// The program's own arrow pointer ("ARROW", hot spot at its tip) and its icon
// (the round emblem of the logo).
QCursor ArrowCursor();
QImage ArrowImage();
QIcon ProgramIcon();
// The icon's sizes as images, which a worker thread may draw (ProgramIcon
// takes them from here).
QList<QImage> ProgramIconImages();

}  // namespace res
