#pragma once
// An image with a border that shows whether it is pressed: sunken while held
// down (and as the screen loads it), a flat single line once released.
#include "ui/controls.h"

class ImageButton : public Image {
 public:
  using Image::Image;
  enum class Look { Sunken, Flat };
  Look BorderLook() const { return look_; }
  void SetLook(Look look);
  void Paint(QPainter* p) override;
  QString DumpExtra() const override;

 private:
  Look look_ = Look::Sunken;
};
