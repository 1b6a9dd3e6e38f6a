// The mini-map in the HUD corner: centred on the hero, a dot per enemy still standing, the
// streets clipped to its frame; drawn from the scene's map kit, or from the fighters where
// there is none.
#include <gtest/gtest.h>

#include "engine/character/mini_map_item.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/health_controller.h"
#include "game/presentation/mini_map_view.h"
#include "tests/game/game_fixture.h"

namespace cb::test {
namespace {

class MiniMapTest : public GameTest {
 protected:
  MiniMapTest() {
    playLevel(1);
    find("VUICanvas/GameScreen")->setActive(true);  // as when the opening story is over
    frames(2);
    map = find("VUICanvas/GameScreen/MiniMap");
  }
  // The dots shown, as rects in the map's own units.
  std::vector<std::pair<Vec4, Rect>> dots() {
    std::vector<std::pair<Vec4, Rect>> out;
    for (ObjectId id : map->transform().children()) {
      const GameObject* c = world().object(id);
      if (!c || !c->activeSelf() || c->name().rfind("Icon", 0) != 0) continue;
      const auto* rt = c->getComponent<RectTransform>();
      out.emplace_back(c->getComponent<Image>()->color, Rect{rt->anchoredPosition, rt->anchoredPosition + rt->sizeDelta});
    }
    return out;
  }
  GameObject* map = nullptr;
};

TEST_F(MiniMapTest, TheHeroIsInTheMiddleWithADotForEachEnemyStanding) {
  ASSERT_NE(map, nullptr);
  const Vec2 size = map->getComponent<RectTransform>()->sizeDelta;
  const auto enemies = world().findAllWithTag("Enemy");
  ASSERT_FALSE(enemies.empty());
  auto shown = dots();
  // Red for enemies; the traffic's cars are on the map too, in a colour of their own.
  const auto reds = [&] {
    std::size_t n = 0;
    for (const auto& [color, r] : dots()) n += (color.r > 0.8f && color.g < 0.4f) ? 1 : 0;
    return n;
  };
  ASSERT_EQ(reds(), enemies.size());
  ASSERT_FALSE(shown.empty());
  const Rect hero = shown.back().second;  // drawn last, on top
  EXPECT_NEAR((hero.min.x + hero.max.x) * 0.5f, size.x * 0.5f, 0.5f);
  for (const auto& [color, r] : shown) {
    EXPECT_GE(r.min.x, 0.0f);
    EXPECT_GE(r.min.y, 0.0f);
    EXPECT_LE(r.max.x, size.x);
    EXPECT_LE(r.max.y, size.y);
  }
  // One enemy down: its icon is taken off the map kit, and its dot goes at the next redraw.
  enemies.front().get()->getComponent<MiniMapItem>()->RemoveIcon();
  seconds(0.1);
  EXPECT_EQ(reds(), enemies.size() - 1);
}

TEST(MiniMapWithoutAKit, FollowsTheShownHeroWithADotForEachEnemyStanding) {
  Log::setEcho(false);
  Engine engine(std::make_unique<MemoryPreferenceStore>(), 1);
  World& world = engine.world();
  GameObject& hero = world.createObject("Hero");
  hero.setTag("Player");
  hero.transform().setPosition(Vec3(5, 0, 5));
  for (float power : {50.0f, 0.0f, 10.0f}) {
    GameObject& e = world.createObject("Enemy");
    e.setTag("Enemy");
    e.addComponent<HealthController>().power = power;
  }
  const KitMiniMap source;
  Vec3 at;
  ASSERT_TRUE(source.centre(world, at));
  EXPECT_EQ(at, Vec3(5, 0, 5));
  std::vector<MiniMapIcon> icons;
  source.icons(world, icons);
  EXPECT_EQ(icons.size(), 3u) << "two standing enemies and the hero";
  hero.setActive(false);
  EXPECT_FALSE(source.centre(world, at));
}

TEST_F(MiniMapTest, StreetsAreClippedToTheFrame) {
  ASSERT_NE(map, nullptr);
  const Vec2 size = map->getComponent<RectTransform>()->sizeDelta;
  int streets = 0;
  for (ObjectId id : map->transform().children()) {
    const GameObject* c = world().object(id);
    if (!c || !c->activeSelf() || c->name().rfind("Street", 0) != 0) continue;
    const auto* rt = c->getComponent<RectTransform>();
    EXPECT_GE(rt->anchoredPosition.x, -1e-3f);
    EXPECT_GE(rt->anchoredPosition.y, -1e-3f);
    EXPECT_LE(rt->anchoredPosition.x + rt->sizeDelta.x, size.x + 1e-3f);
    EXPECT_LE(rt->anchoredPosition.y + rt->sizeDelta.y, size.y + 1e-3f);
    ++streets;
  }
  EXPECT_GT(streets, 0) << "the hero stands in a street, so one at least shows";
}

}  // namespace
}  // namespace cb::test
