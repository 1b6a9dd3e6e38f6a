#include "engine/render/frame_collector.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/render/internal/ui_icons.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/button_shortcut.h"
#include "engine/ui/on_screen_button.h"
#include "engine/ui/on_screen_stick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/ui_focus.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace cb {
namespace {

constexpr float kStrideLength = 1.7f;  // metres per full leg cycle
constexpr float kFullStrideSpeed = 3.5f;

std::uint64_t key(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

bool shown(const GameObject& o) { return o.activeInHierarchy() && !o.isDestroyPending() && !o.isTemplate(); }

// Disabled buttons go grey and dim.
Vec4 buttonLook(const Button& button, Vec4 color) {
  if (!button.interactable) {
    const float grey = (color.r + color.g + color.b) / 3.0f;
    return Vec4(Vec3(grey * 0.55f + 0.08f), color.a * 0.7f);
  }
  return color;
}

// A control pushed in: held by a finger or the mouse, its key or pad button held, or just
// pressed. It is drawn darker and a little smaller, with all it carries.
bool pushed(const GameObject& o, const Input& input, double now) {
  if (const auto* b = o.getComponent<OnScreenButton>(); b && b->enabled() && b->held()) return true;
  const Button* button = o.getComponent<Button>();
  if (!button || !button->enabled() || !button->interactable) return false;
  if (button->looksPressed(now) || button->fingersOn > 0) return true;
  const auto* shortcut = o.getComponent<ButtonShortcut>();
  return shortcut && !shortcut->inputButton.empty() && input.getButton(shortcut->inputButton);
}

constexpr float kPushedShade = 0.65f;
constexpr float kPushedSize = 0.9f;

Rect squeezed(const Rect& r, Vec2 towards) {
  return {towards + (r.min - towards) * kPushedSize, towards + (r.max - towards) * kPushedSize};
}

// A bright frame just outside the focused button, as thick as the canvas scale allows.
void addFocusRing(std::vector<UiDraw>& out, const UiNode& node) {
  const float w = std::max(3.0f, 5.0f * node.scale);
  const Rect r = node.rect;
  const Vec4 ring(1.0f, 0.86f, 0.25f, 1.0f);
  const Rect sides[4] = {{{r.min.x - w, r.max.y}, {r.max.x + w, r.max.y + w}},
                         {{r.min.x - w, r.min.y - w}, {r.max.x + w, r.min.y}},
                         {{r.min.x - w, r.min.y}, {r.min.x, r.max.y}},
                         {{r.max.x, r.min.y}, {r.max.x + w, r.max.y}}};
  for (const Rect& side : sides) {
    UiDraw d;
    d.rect = side;
    d.color = ring;
    out.push_back(d);
  }
}

}  // namespace

float yawOf(const Quat& rotation) {
  const Vec3 f = rotation * Vec3(0.0f, 0.0f, 1.0f);
  if (std::abs(f.x) < 1e-6f && std::abs(f.z) < 1e-6f) return 0.0f;
  return std::atan2(f.x, f.z);
}

FrameCollector::FrameCollector(std::vector<std::string> figureTags, FigureStyler styler, FigureReader reader)
    : tags_(std::move(figureTags)), styler_(std::move(styler)), reader_(std::move(reader)) {}

FrameView FrameCollector::collect(const World& world, Vec2 screenSize, const CameraPose& camera,
                                  const std::string& sky) {
  FrameView frame;
  frame.screenSize = screenSize;
  frame.sky = sky;
  frame.camera = framedBy(world, screenSize, camera);
  frame.time = static_cast<float>(world.time().unscaledTime());
  addFigures(world, frame);
  addVehicles(world, frame);
  addParticles(world, frame);
  frame.ui = collectUi(world, screenSize);
  return frame;
}

CameraPose framedBy(const World& world, Vec2 screenSize, CameraPose pose) {
  pose.framed = false;
  // The scene's own camera is the one the view is from (the rig takes the first shown).
  const Camera* placed = world.findComponent<Camera>();
  const GameObject* box = placed ? placed->frame.get() : nullptr;
  if (!box || !box->activeInHierarchy() || !(screenSize.x >= 1.0f && screenSize.y >= 1.0f)) return pose;
  const Rect r = screenRect(*box, screenSize);
  const Rect share{r.min / screenSize, r.max / screenSize};
  if (!(share.size().x > 0.0f && share.size().y > 0.0f)) return pose;
  pose.framed = true;
  pose.frame = share;
  return pose;
}

void FrameCollector::setVehicleTags(std::string car, std::string wreck) {
  carTag_ = std::move(car);
  wreckTag_ = std::move(wreck);
}

void FrameCollector::addVehicles(const World& world, FrameView& frame) const {
  // Paints by the object's slot, so a car keeps its colour for as long as it drives.
  static const Vec3 kPaints[] = {{0.78f, 0.10f, 0.10f}, {0.12f, 0.32f, 0.72f}, {0.92f, 0.78f, 0.18f},
                                 {0.85f, 0.85f, 0.88f}, {0.12f, 0.52f, 0.30f}, {0.18f, 0.18f, 0.20f}};
  for (const auto& [tag, wrecked] : {std::pair<const std::string&, bool>{carTag_, false}, {wreckTag_, true}}) {
    if (tag.empty()) continue;
    for (ObjectRef ref : world.findAllWithTag(tag)) {
      const GameObject* o = ref.get();
      if (!o || !shown(*o)) continue;
      VehicleDraw v;
      v.object = o->id();
      v.position = o->transform().position();
      v.yawRadians = yawOf(o->transform().rotation());
      // Objects of a car come in runs of the same length, so the slot is mixed first.
      const std::uint32_t mixed = (o->id().index * 2654435761u) >> 16;
      v.paint = kPaints[mixed % (sizeof kPaints / sizeof kPaints[0])];
      v.wrecked = wrecked;
      frame.vehicles.push_back(v);
    }
  }
}

void FrameCollector::addFigures(const World& world, FrameView& frame) {
  const double now = world.time().time();
  const float dt = static_cast<float>(now - lastTime_);
  lastTime_ = now;
  for (const std::string& tag : tags_) {
    for (ObjectRef ref : world.findAllWithTag(tag)) {
      const GameObject* o = ref.get();
      if (!o || !shown(*o)) continue;
      FigureDraw f;
      f.object = o->id();
      f.position = o->transform().position();
      f.yawRadians = yawOf(o->transform().rotation());
      f.look = styler_ ? styler_(*o) : FigureLook{};
      const FigureState state = reader_ ? reader_(*o) : FigureState{};

      auto [it, fresh] = strides_.try_emplace(key(o->id()));
      Stride& s = it->second;
      if (!fresh && dt > 0.0f) {
        const Vec3 d = f.position - s.lastPosition;
        const float moved = std::sqrt(d.x * d.x + d.z * d.z);
        if (moved < 5.0f) {  // a jump of several metres is a teleport, not a walk
          s.phase = std::fmod(s.phase + moved / kStrideLength * 6.2831853f, 6.2831853f);
          const float target = state.forward >= 0.0f ? std::clamp(state.forward, 0.0f, 1.0f)
                                                     : std::clamp(moved / dt / kFullStrideSpeed, 0.0f, 1.0f);
          s.amount += (target - s.amount) * std::clamp(dt * 8.0f, 0.0f, 1.0f);
        }
      }
      s.lastPosition = f.position;
      s.seenAt = now;
      f.walkPhase = s.phase;
      f.walkAmount = s.amount;
      f.clip = state.clip;
      f.health = state.health;
      const FigurePose target = samplePose(state.clip, state.t, s.phase, s.amount);
      if (fresh) {
        s.clip = state.clip;
        s.shown = target;
      } else if (state.clip != s.clip) {
        s.clip = state.clip;
        s.from = s.shown;  // mid-blend too: the body eases on from where it was drawn
        s.changedAt = now;
      }
      const float eased = s.changedAt < 0.0 ? 1.0f : static_cast<float>((now - s.changedAt) / kPoseBlendSeconds);
      s.shown = eased >= 1.0f ? target : blendPose(s.from, target, eased);
      f.pose = s.shown;
      frame.figures.push_back(f);
    }
  }
  // Forget figures that are gone, so the table does not grow over a long session.
  std::erase_if(strides_, [now](const auto& entry) { return entry.second.seenAt < now - 1.0; });
}

void addParticles(const World& world, FrameView& frame) {
  for (const ParticleEffect* effect : world.findComponents<ParticleEffect>()) {
    for (const Particle& p : effect->particles()) {
      const Vec4 color = effect->colorOf(p);
      if (color.a <= 0.0f) continue;
      frame.particles.push_back({p.position, effect->sizeOf(p), color});
    }
  }
}

// Buttons have rounded corners; the stick and its knob are round; panels stay square, so a
// backdrop still fills the screen to its corners.
float cornerOf(const GameObject& o, const Rect& rect, bool button) {
  const Vec2 size = rect.size();
  const float shortSide = std::max(0.0f, std::min(size.x, size.y));
  const GameObject* parent = o.transform().parent().get();
  const bool stick = o.getComponent<OnScreenStick>() || (parent && parent->getComponent<OnScreenStick>());
  if (stick) return shortSide * 0.5f;
  return button ? std::min(shortSide * 0.22f, 24.0f) : 0.0f;
}

std::vector<UiDraw> collectUi(const World& world, Vec2 screenSize) {
  std::vector<UiDraw> out;
  const ObjectRef focus = UiFocus::focused(world, screenSize);
  const double now = world.time().unscaledTime();
  const Input& input = Input::of(world.engine());
  // The pushed control whose parts are being drawn (parts follow their control in the order).
  const GameObject* pushedControl = nullptr;
  Vec2 pushedCentre(0.0f);
  for (const UiNode& node : uiDrawOrder(world, screenSize)) {
    const GameObject* o = node.object;
    if (!o) continue;
    const Button* button = o->getComponent<Button>();
    bool inPushed = false;
    if (pushedControl) {
      for (const GameObject* up = o; up && !inPushed; up = up->transform().parent().get()) inPushed = up == pushedControl;
      if (!inPushed) pushedControl = nullptr;
    }
    if (!inPushed && pushed(*o, input, now)) {
      pushedControl = o;
      pushedCentre = node.rect.center();
      inPushed = true;
    }
    const Rect rect = inPushed ? squeezed(node.rect, pushedCentre) : node.rect;
    const auto shade = [&](Vec4 c) { return inPushed ? Vec4(Vec3(c) * kPushedShade, c.a) : c; };
    if (const Image* image = o->getComponent<Image>(); image && image->enabled() && image->color.a > 0.0f) {
      UiDraw d;
      d.rect = rect;
      d.color = image->color;
      if (button) d.color = buttonLook(*button, image->color);
      d.color = shade(d.color);
      d.fill = image->filled ? clampUnit(image->fillAmount) : 1.0f;
      const bool control = button != nullptr || o->getComponent<OnScreenButton>() != nullptr;
      d.corner = cornerOf(*o, rect, control);
      if (isIcon(image->sprite)) {
        addIcon(image->sprite, rect, d.color, out);
      } else if (image->sprite == "recharge") {
        // Swept clear like a clock hand, rounded as the button it lies on.
        addSweep(rect, d.fill, cornerOf(*o, rect, true), d.color, Vec4(1.0f, 0.95f, 0.7f, 0.95f), out);
      } else if (d.fill > 0.0f) {
        out.push_back(d);
      }
    }
    if (button && focus && o->ref() == focus) addFocusRing(out, node);
    if (const Slider* slider = o->getComponent<Slider>(); slider && slider->enabled()) {
      UiDraw track;
      track.rect = node.rect;
      track.color = Vec4(0.05f, 0.06f, 0.10f, 0.8f);
      out.push_back(track);
      UiDraw bar = track;
      bar.color = Vec4(0.35f, 0.75f, 0.95f, 1.0f);
      bar.fill = clampUnit(slider->normalizedValue());
      if (bar.fill > 0.0f) out.push_back(bar);
    }
    if (const Text* text = o->getComponent<Text>();
        text && text->enabled() && text->color.a > 0.0f && !text->text.empty()) {
      UiDraw d;
      d.kind = UiDrawKind::Text;
      d.rect = node.unzoomed();
      d.zoom = node.zoom;
      if (inPushed) {
        // Laid out at its own size (so it wraps as ever), moved in and drawn smaller.
        const Vec2 c = d.rect.center();
        const Vec2 moved = pushedCentre + (c - pushedCentre) * kPushedSize - c;
        d.rect = {d.rect.min + moved, d.rect.max + moved};
        d.zoom *= kPushedSize;
      }
      d.color = shade(text->color);
      d.text = text->text;
      d.pixelSize = text->fontSize * node.scale;
      d.align = text->align;
      if (d.pixelSize * std::min(d.zoom.x, d.zoom.y) >= 1.0f) out.push_back(d);
    }
  }
  return out;
}

}  // namespace cb
