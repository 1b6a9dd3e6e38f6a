#include "game/presentation/screen_fade.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"

namespace cb {
namespace {

// Above every canvas of the game's scenes, their loading overlays included.
constexpr int kVeilOrder = 90;
const Vec4 kVeilColour{0.02f, 0.03f, 0.06f, 0.0f};

}  // namespace

bool ScreenFade::fading() const {
  const Image* image = veil.get();
  return image && image->gameObject().activeSelf();
}

void ScreenFade::begin(double now) {
  startedAt_ = now;
  if (Image* image = veil.get()) image->gameObject().setActive(true);
}

// The shown children of the watched object, each as its slot and generation, in order.
void ScreenFade::shownScreens(std::vector<std::uint64_t>& out) const {
  out.clear();
  const GameObject* parent = screens.get();
  if (!parent) return;
  for (ObjectId id : parent->transform().children()) {
    const GameObject* child = resolveObject(id);
    if (child && child->activeSelf()) out.push_back((std::uint64_t{id.index} << 32) | id.generation);
  }
}

void ScreenFade::lateUpdate() {
  const double now = gameObject().world().time().unscaledTime();
  shownScreens(seen_);
  if (!started_) {
    for (const FadesIn* panel : gameObject().world().findComponents<FadesIn>(true)) {
      panels_.push_back(panel->object());
      panelShown_.push_back(false);
    }
  }
  // A marked panel fades in as it shows; its going leaves the level as it is.
  bool panelCame = false;
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    const GameObject* panel = panels_[i].get();
    const bool showing = panel && panel->activeInHierarchy();
    panelCame = panelCame || (showing && !panelShown_[i]);
    panelShown_[i] = showing;
  }
  // The first frame of the scene is its arrival; after that, any screen shown or hidden.
  if (!started_ || seen_ != shown_ || panelCame) begin(now);
  started_ = true;
  shown_.swap(seen_);

  Image* image = veil.get();
  if (!image || !image->gameObject().activeSelf()) return;
  const float t = std::clamp(static_cast<float>((now - startedAt_) / kSeconds), 0.0f, 1.0f);
  if (t >= 1.0f) {
    image->gameObject().setActive(false);
    return;
  }
  // Eased: quick to clear at first, gentle at the end.
  const float left = 1.0f - t;
  image->setAlpha(kDepth * left * left);
}

void addScreenFade(World& world, const char* screensCanvas) {
  GameObject& canvas = UiBuilder::canvas(world, "ScreenFadeCanvas", kVeilOrder);
  GameObject& veilObject = UiBuilder::panel(canvas, "Veil", Placement::stretch(), kVeilColour);
  Image* image = veilObject.getComponent<Image>();
  if (!image) return;
  image->raycastTarget = false;
  image->setAlpha(ScreenFade::kDepth);
  auto& fade = canvas.addComponent<ScreenFade>();
  fade.veil = image;
  if (screensCanvas && *screensCanvas) fade.screens = world.findByPath(screensCanvas);
}

}  // namespace cb
