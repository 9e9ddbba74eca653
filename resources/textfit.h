#pragma once
// How the screens measure text: the same fonts and the same rule everywhere,
// so the question tool and the game agree on what fits.
#include <QString>

namespace res {

// Width in twips of one line of text in a face at a point size.
double TextWidthTwips(const QString& text, const QString& face, double points, bool bold = false);

// Lines the text takes when wrapped at word boundaries inside a box of the
// given width (twips).
int WrappedLineCount(const QString& text, double boxWidthTwips, const QString& face, double points, bool bold = false);

// The question bar: one line up to 7800 twips, otherwise wrapped into a
// 7800-twip box of two lines; anything longer does not fit.
inline constexpr double kQuestionBoxWidth = 7800;
inline constexpr double kAnswerLabelWidth = 3500;           // main game answer labels
inline constexpr double kQualifierAnswerLabelWidth = 3135;  // qualifier answer labels
bool QuestionFitsBar(const QString& text);
bool AnswerFits(const QString& text, double labelWidthTwips);

}  // namespace res
