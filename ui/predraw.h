#pragma once
// Drawing ahead: while a screen stands, the pictures of the screens that
// usually come next are drawn on worker threads at the output's size, so that
// the next screen's first paint finds them ready (the menu while the notices
// stand, the main game during the transition and the qualifier before it).
#include <QRectF>
#include <QSize>
#include <QString>

class Screen;

// A picture of the game's own that a screen draws, and where on its surface
// (twips of the screen).
void NoteShownPicture(const Screen& screen, const QString& source, const QRectF& sceneTw);

// Draws, for an output of `output` pixels at `dpr` device pixels each, what the screens that follow
// `shown` are known to show, as long as the picture cache has room. Drawn on
// worker threads; returns at once.
void DrawAheadOf(const QString& shown, QSize output, qreal dpr);
