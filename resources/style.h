#pragma once
// The game's look in one place: every picture, clip and screen draws with these
// colours so the whole show reads as one studio.
#include <QColor>

namespace res::style {

inline const QColor kNight{4, 6, 28};         // studio darkness behind everything
inline const QColor kNavy{10, 22, 84};        // answer bars, panels
inline const QColor kNavyLight{36, 64, 170};  // bar highlights, glows
inline const QColor kSteel{150, 170, 215};    // bar outlines, rims
inline const QColor kGold{236, 178, 46};      // amounts, letters, ladder
inline const QColor kGoldLight{255, 222, 120};
inline const QColor kOrange{236, 120, 18};  // a locked answer
inline const QColor kOrangeLight{255, 178, 80};
inline const QColor kGreen{26, 160, 64};  // a right answer
inline const QColor kGreenLight{120, 230, 130};
inline const QColor kWhite{255, 255, 255};
inline const QColor kRed{200, 28, 36};
inline const QColor kPurple{70, 22, 120};  // light-show accents
inline const QColor kCyan{60, 190, 255};

// The screens' own navy: title bands, panels, the frame of an open question.
inline const QColor kPanelNavy{0, 0, 128};
inline const QColor kScreen{0, 0, 0};         // the black of the screens around the bars
inline const QColor kNavyDeep{3, 8, 40};      // shadowed side of navy bodies
inline const QColor kOrangeDeep{132, 52, 4};  // shadowed side of a locked bar
inline const QColor kGreenDeep{8, 80, 30};    // shadowed side of a right bar
inline const QColor kGoldDark{178, 112, 18};  // lower edge of gold lettering

}  // namespace res::style
