// Every balance the menu's screens show names which balance it is: coins ("TotalCash") or
// rewards ("TotalReward"), in a label beside the amount.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/front_end/menu.h"
#include "game/front_end/menu_system.h"
#include "game/front_end/store_manager.h"
#include "game/front_end/store_system.h"
#include "tests/game/game_fixture.h"

namespace cb::test {
namespace {

// The words of the text nearest to `amount` on a screen of `size`, among the texts under the
// same parent: the label a player reads it by.
std::string nearestCaption(World& world, const Text& amount, Vec2 size) {
  const GameObject* parent = amount.gameObject().transform().parent().get();
  if (!parent) return "<no parent>";
  const Vec2 at = screenRect(amount.gameObject(), size).center();
  std::string best = "<none>";
  float bestDistance = 1e9f;
  for (ObjectId id : parent->transform().children()) {
    const GameObject* o = world.object(id);
    const Text* t = o ? o->getComponent<Text>() : nullptr;
    if (!t || t == &amount) continue;
    const Vec2 d = screenRect(*o, size).center() - at;
    const float distance = d.x * d.x + d.y * d.y;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = t->text;
    }
  }
  return best;
}

TEST_F(GameTest, EveryBalanceOnTheMenuScreensSaysWhichBalanceItIs) {
  engine.scenes().loadNow("MenuScene");
  frames(2);
  struct Balance {
    const char* what;
    Text* amount;
    const char* label;
  };
  auto* menuSystem = world().findComponent<MenuSystem>(true);
  auto* menu = world().findComponent<Menu>(true);
  auto* showroom = world().findComponent<StoreSystem>(true);
  auto* store = world().findComponent<StoreManager>(true);
  ASSERT_TRUE(menuSystem && menu && showroom && store);
  const std::vector<Balance> balances{
      {"main menu coins", menuSystem->TotalCash.get(), "COINS"},
      {"mode chooser coins", menuSystem->TotalCash2.get(), "COINS"},
      {"menu rewards", menu->Wallet.get(), "REWARDS"},
      {"showroom coins", showroom->TotalCash.get(), "COINS"},
      {"hero store coins", store->TotalCash.get(), "COINS"},
  };
  for (const Balance& b : balances) {
    ASSERT_NE(b.amount, nullptr) << b.what;
    for (Vec2 size : {Vec2(1280.0f, 720.0f), Vec2(720.0f, 1280.0f)}) {
      EXPECT_EQ(nearestCaption(world(), *b.amount, size), b.label) << b.what << " at " << size.x << "x" << size.y;
    }
  }
}

}  // namespace
}  // namespace cb::test
