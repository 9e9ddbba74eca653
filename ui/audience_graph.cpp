/*
 * Builds the audience graph's four column and label pairs once, then redraws them for each vote by
 * changing only captions, column tops and heights.
 */
#include "ui/audience_graph.h"

#include <algorithm>

// Each entry of `columns` and `labels` is the address of a caller's pointer, filled in here;
// ShowVote dereferences those pointers, so this has to run first.
void AddAudienceGraph(Screen* screen, PictureBox* panel, double columnCLeft, const std::array<Shape**, 4>& columns,
                      const std::array<Label**, 4>& labels) {
  const char* letters = "ABCD";
  const double columnLeft[4] = {375, 855, columnCLeft, 1815};
  const double labelLeft[4] = {200, 680, 1160, 1640};
  for (int i = 0; i < 4; ++i) {
    const QString letter = QString(QChar(letters[i]));
    Shape* c = screen->Add<Shape>("colNDiv" + letter, panel);
    c->FillColor = QColor(255, 0, 0);
    // Starts with no height; ShowVote raises it later.
    c->Move(columnLeft[i], kGraphBaseLine, 255, 0);
    Label* l = screen->Add<Label>("lblNDiv" + letter, panel);
    l->Font = {"MS Sans Serif", 8.25, true};
    l->Alignment = TextAlign::Center;
    l->Transparent = false;
    l->BackColor = Qt::black;
    l->Move(labelLeft[i], 100, 615, 255);
    l->SetCaption("25%");
    *columns[i] = c;
    *labels[i] = l;
  }
}

void ShowVote(const AudienceVote& vote, const std::array<Shape*, 4>& columns, const std::array<Label*, 4>& labels) {
  for (size_t i = 0; i < 4; ++i) {
    labels[i]->SetCaption(QString::number(vote.percent[i]) + "%");
    // A question file may store shares outside 0 ... 100: the caption says what
    // is stored, the column stays upright and inside its panel.
    const double h = std::clamp(vote.percent[i], 0, 100) * kGraphTwipsPerPercent;
    // Tops count downwards, so a column grows by moving its top up: 25% gives h = 600 and top
    // 2175, 100% gives top 375, just below the labels' lower edge at 355.
    columns[i]->Move(columns[i]->Left(), kGraphBaseLine - h, columns[i]->Width(), h);
  }
}
