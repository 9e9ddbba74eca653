#pragma once
#include <QCursor>
#include <QIcon>
#include <QImage>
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

// The program's own arrow pointer ("ARROW", hot spot at its tip) and its icon
// (the round emblem of the logo).
QCursor ArrowCursor();
QImage ArrowImage();
QIcon ProgramIcon();

}  // namespace res
