/*
 * Measures text with fonts whose pixel size is already in twips, so the results compare directly
 * with label widths in twips.
 */
#include "textfit.h"

#include <QFontMetricsF>
#include <cmath>

#include "fonts.h"

namespace res {

double TextWidthTwips(const QString& text, const QString& face, double points, bool bold) {
  return QFontMetricsF(TwipFont(face, points, bold)).horizontalAdvance(text);
}

int WrappedLineCount(const QString& text, double boxWidthTwips, const QString& face, double points, bool bold) {
  const QFontMetricsF fm(TwipFont(face, points, bold));
  // The box is tall enough that only its width forces wrapping. Height divided by line spacing
  // gives the line count, and empty text still counts as one line.
  const QRectF r = fm.boundingRect(QRectF(0, 0, boxWidthTwips, 1e6), Qt::TextWordWrap | Qt::AlignHCenter, text);
  return std::max(1, static_cast<int>(std::lround(r.height() / fm.lineSpacing())));
}

bool QuestionFitsBar(const QString& text) {
  const QString t = text.trimmed();
  if (TextWidthTwips(t, "MS Sans Serif", 13.5) <= kQuestionBoxWidth) return true;
  return WrappedLineCount(t, kQuestionBoxWidth, "MS Sans Serif", 13.5) <= 2;
}

bool AnswerFits(const QString& text, double labelWidthTwips) {
  return TextWidthTwips(text.trimmed(), "MS Sans Serif", 13.5) <= labelWidthTwips;
}

}  // namespace res
