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
// Every picture is drawn at the size it takes there. With Wait a picture not
// drawn at that size yet is drawn first; with Later (the window) it is drawn
// on a worker thread and the smoothly enlarged 1:1 picture stands in for it,
// so a screen comes up as fast as before and sharpens a moment later.
// Gives the number of pictures that stood in.
enum class PictureTiming { Wait, Later };
int RenderScreen(Screen* s, QPainter& p, QSize output, PictureTiming timing = PictureTiming::Wait);

// For the controls' drawing: whether RenderScreen lets pictures come later,
// and the count of those that stood in.
bool PicturesMayComeLater();
void PictureStoodIn();
