#pragma once
// How a screen's twip surface is put on an output of some size: the largest
// picture with the screen's proportions that fits, centred on whole pixels,
// black bars around it. The host window and the driver's screenshots draw
// through RenderScreen, so a screenshot shows what the window shows.
#include <QRect>
#include <QSize>
#include <QSizeF>

class QPainter;
class Screen;

// Where a surface of `surfaceTw` twips lies in an output of `output` device
// pixels. A surface that is exactly the output's size fills it 1:1.
QRect FittedSurface(QSizeF surfaceTw, QSize output);

// Draws the screen into an output of `output` device pixels (the painter's
// device or a part of it starting at its origin): black outside the fitted
// surface, nothing of the screen outside it. No screen: all black.
void RenderScreen(Screen* s, QPainter& p, QSize output);
