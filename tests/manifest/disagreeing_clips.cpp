// Clip recipes that disagree with the manifest: "tel" is listed there,
// "no-such-clip" is not, and every other listed clip has no recipe.
#include "generator.h"

namespace clipgen {
namespace {
class Black : public Scene {
 public:
  void Draw(QPainter& p, const Frame& f) override { p.fillRect(0, 0, f.w, f.h, Qt::black); }
};
std::unique_ptr<Scene> MakeBlack() {
  return std::make_unique<Black>();
}
}  // namespace
}  // namespace clipgen

int main(int argc, char** argv) {
  using clipgen::ClipSpec;
  return clipgen::RunGenerator(argc, argv,
                               {ClipSpec{"tel", QSize(64, 48), 0.2, 3, clipgen::MakeBlack, {}},
                                ClipSpec{"no-such-clip", QSize(64, 48), 0.2, 3, clipgen::MakeBlack, {}}});
}
