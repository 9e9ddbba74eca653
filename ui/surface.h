#pragma once
// How a screen's twip surface is put on an output of some size: the largest
// picture with the screen's proportions that fits, centred on whole pixels,
// black bars around it. The host window and the driver's screenshots draw
// through RenderScreen, so a screenshot shows what the window shows.
#include <QRect>
#include <QSize>
#include <QSizeF>

#include "ui/screen.h"

class QPainter;

// Where a surface of `surfaceTw` twips lies in an output of `output` device
// pixels. A surface that is exactly the output's size fills it 1:1.
QRect FittedSurface(QSizeF surfaceTw, QSize output);

// Draws the screen into an output of `output` device pixels (the painter's
// device or a part of it starting at its origin): black outside the fitted
// surface, nothing of the screen outside it. No screen: all black.
// Every picture is drawn at the size it takes there, as `timing` says: the
// window lets them come Later, so a screen comes up as fast as before and
// sharpens a moment later. Gives the number of pictures that stood in.
int RenderScreen(Screen* s, QPainter& p, QSize output, PictureTiming timing = PictureTiming::Wait);
