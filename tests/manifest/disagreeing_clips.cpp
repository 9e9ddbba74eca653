// Clip recipes that disagree with the manifest: "tel" is listed there,
// "no-such-clip" is not, and every other listed clip has no recipe.
#include "clips.h"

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

const std::vector<ClipSpec>& AllClips() {
  static const std::vector<ClipSpec> clips{{"tel", QSize(64, 48), 0.2, 3, MakeBlack, {}},
                                           {"no-such-clip", QSize(64, 48), 0.2, 3, MakeBlack, {}}};
  return clips;
}

}  // namespace clipgen
