#pragma once
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

namespace res {

// A named bitmap carried inside the program ("A-M", "S07", "C15", "FADE2",
// "N-DIVX", "FF-R-C", "ZADANI" ...). The name is matched without regard to
// case. Unknown names give a null image. Drawn once when first asked for.
QImage NamedBitmap(const QString& name);
QStringList NamedBitmapNames();

// The fixed pictures of individual screens, keyed "frmMenu.picBG",
// "frmCredits.tit1", "frmMain.picMenu(1)" ... Unknown keys give a null image.
QImage ScreenPicture(const QString& key);
QStringList ScreenPictureNames();

// The program's own arrow pointer ("ARROW") and its icon.
QCursor ArrowCursor();
QImage ArrowImage();
QIcon ProgramIcon();

}  // namespace res
