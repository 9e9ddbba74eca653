#pragma once
// The pictures of the game, one function each. They are called by the bitmap
// registry (resources/bitmaps.cpp), which caches what they return; all of them
// return 24-bit pictures without alpha at their exact size, or drawn again at
// the Resolution they are given (kit.h).
#include <QImage>
#include <QRect>
#include <QString>
#include <QVector>

#include "kit.h"

namespace res::art {

// ---- Bars (bars.cpp) -------------------------------------------------------

// Answer bar "A-M" ... "D-Z": letter 'A' ... 'D', 320 x 37. The answer label
// stands on it at x 80 ... 313, y 8 ... 33; A and C are the left column (the
// rail runs out to the left screen edge), B and D the right one.
QImage AnswerBar(QChar letter, Tone tone, const Resolution& at = {});
// The question bar "ZADANI", 640 x 95; the question stands at x 60 ... 580.
QImage QuestionBar(const Resolution& at = {});
// Slot and result rows "FF-M", "FF-O", "FF-Z", 640 x 37.
QImage WideRow(Tone tone, const Resolution& at = {});
// Qualifier order rows "FF-R-A" ... "FF-R-D", 360 x 37.
QImage OrderRow(QChar letter, const Resolution& at = {});

// ---- Prize ladder and amount banners (ladder.cpp) --------------------------

inline constexpr int kLadderWidth = 170;
inline constexpr int kLadderHeight = 311;
// The rows end above y 296: below it lies the question bar of the main
// screen, whose rim and glow the foot of the ladder must not cover.
inline constexpr int kLadderShownHeight = 296;
inline constexpr int kBannerHeight = 41;
inline constexpr int kBannerMinWidth = 130;
inline constexpr int kBannerMaxWidth = 434;

struct LadderRow {
  int step;        // 1 ... 15
  QString number;  // "07"
  QString amount;  // the prize table text of the step
  bool safe;       // a safe step, drawn in white
};

// The fifteen rows from the top of the picture down (step 15 first).
QVector<LadderRow> LadderRows();
// What a row reads: "07  40.000 Kč"; empty outside 1 ... 15.
QString LadderRowText(int step);
// Where the row of a step lies in the ladder picture.
QRect LadderRowRect(int step);
// "S00" ... "S15": the ladder with that step highlighted (0: none).
QImage Ladder(int highlight, const Resolution& at = {});

// The banner text of a secured step: "0 Kč" for 0, else the prize table text.
QString BannerText(int step);
// The width a banner takes for a text: follows the text, kept in 130 ... 434.
int BannerWidthFor(const QString& text);
// "C00" ... "C15".
QImage Banner(int step, const Resolution& at = {});

// ---- Icons, emblem, cursor (icons.cpp) ---------------------------------

enum class Lifeline { FiftyFifty, Phone, Audience };
// "N-5050", "N-TEL", "N-DIV" and the used forms with the red cross, 72 x 47.
QImage LifelineIcon(Lifeline which, bool used, const Resolution& at = {});
// The round emblem alone with a transparent surround (program icon).
QImage Emblem(int size);
// The arrow pointer, 32 x 32 with alpha, tip at (1, 1).
QImage Arrow();
inline constexpr int kArrowHotX = 1;
inline constexpr int kArrowHotY = 1;

// ---- Qualifier round (qualifier.cpp) ---------------------------------------

// The desk draw's title, 591 x 66: draw your desk, and how to stop the numbers.
QImage DeskDrawTitle(const Resolution& at = {});
// The ordering keys of the question screen: a navy square with a white letter,
// and the plain red (clear) and green (confirm) squares.
QImage OrderKey(QChar letter, int size, const Resolution& at = {});
QImage OrderControlKey(const QColor& colour, int size, const Resolution& at = {});
// The studio picture along the left of the correct-order screen, 303 x 483.
QImage CorrectOrderStudio(const Resolution& at = {});
// An order row of 360 x 37 without a letter: the bar of a place whose letter
// is none of A ... D.
QImage OrderRowWithoutLetter(const Resolution& at = {});

// ---- The rules screen (rules.cpp) -------------------------------------------

// The key legend's pictures "frmRules.k(0)" ... "(8)": A, B, C, D, F5, F6,
// F7, Enter and Delete, 35 pixels high (Enter 56 and Delete 55 wide, the
// others 36).
inline constexpr int kRulesKeyCount = 9;
QImage RulesKey(int row, const Resolution& at = {});
// "frmRules.imgLogo", 230 x 230; only its upper 136 pixels are on the screen.
QImage RulesLogo(const Resolution& at = {});

// ---- Studio stills and screen pictures (stills.cpp, screens.cpp) -----------

// "FADE1" ... "FADE3": the empty round stage, 336 x 191, level 1 ... 3.
QImage FadeStill(int level, const Resolution& at = {});
// The fixed pictures of the screens by their key (case-sensitive here; the
// registry folds the case). Null for unknown keys.
QImage ScreenPictureFor(const QString& key, const Resolution& at = {});
QStringList ScreenPictureKeys();

// ---- Save and load screens (saves.cpp) --------------------------------------

// The title band under the heading of both screens, 640 x 49.
QImage SlotScreenTitle(const Resolution& at = {});
// The navy panel of the overwrite question with plates for ANO and NE, 457 x 97.
QImage OverwritePanel(const Resolution& at = {});

// Building blocks shared between stills and screens.
void PaintStage(QPainter& p, const QRectF& r, int level, quint32 seed);
void PaintStarburst(QPainter& p, const QRectF& r, QPointF centre, int rays);
void PaintEmblem(QPainter& p, const QRectF& r, bool withBackground);
void PaintWordmark(QPainter& p, const QRectF& r);

}  // namespace res::art
