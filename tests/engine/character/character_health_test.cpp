/*
 * Checks a fighter's health by calling its methods directly, with no frame run in between. Each
 * test starts from 120 of 120, and the death callback feeds a counter, so a repeated death would
 * show as a count above one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/character/character_health.h"
#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/memory_preference_store.h"

namespace cb {
namespace {

class CharacterHealthTest : public ::testing::Test {
 protected:
  CharacterHealthTest() : engine(std::make_unique<MemoryPreferenceStore>(), 3) {
    Log::setEcho(false);
    health = &engine.world().createObject("Fighter").addComponent<CharacterHealth>();
    health->maxHealth = 120.0f;
    health->currentHealth = 120.0f;
    health->onDeath = [this](CharacterHealth&) { ++deaths; };
  }
  Engine engine;
  CharacterHealth* health = nullptr;
  int deaths = 0;
};

TEST_F(CharacterHealthTest, BlowsLowerHealthToZeroAndDeathComesOnce) {
  EXPECT_FLOAT_EQ(health->TakeDamage(50.0f), 50.0f);
  EXPECT_FLOAT_EQ(health->currentHealth, 70.0f);
  // Only 70 was left of the 120, so a blow of 100 returns the 70 it really took, and health stops
  // at 0 instead of reaching -30.
  EXPECT_FLOAT_EQ(health->TakeDamage(100.0f), 70.0f);
  EXPECT_EQ(health->currentHealth, 0.0f);
  EXPECT_TRUE(health->dead);
  EXPECT_FLOAT_EQ(health->TakeDamage(10.0f), 0.0f);
  EXPECT_EQ(deaths, 1);
}

TEST_F(CharacterHealthTest, BlowsThatAreNotPositiveNumbersChangeNothing) {
  // NaN compares false with everything, so a plain "blow <= 0" test would let it through and spoil
  // the health.
  for (float blow : {0.0f, -20.0f, std::numeric_limits<float>::quiet_NaN()}) {
    health->TakeDamage(blow);
    EXPECT_FLOAT_EQ(health->currentHealth, 120.0f);
  }
}

TEST_F(CharacterHealthTest, ReviveRestoresTheGivenHealthOrTheFullOne) {
  health->TakeDamage(500.0f);
  health->Revive(100.0f);
  EXPECT_FLOAT_EQ(health->currentHealth, 100.0f);
  EXPECT_FALSE(health->isDead());
  // The flag is set by hand while health is still 100, so Revive has to clear it whatever the
  // health; 0 asks for the full 120.
  health->dead = true;
  health->Revive(0.0f);
  EXPECT_FLOAT_EQ(health->currentHealth, 120.0f);
  EXPECT_FALSE(health->dead);
}

TEST_F(CharacterHealthTest, ReviveIsReachableByNameWithOneNumber) {
  health->currentHealth = 0.0f;
  std::string error;
  ASSERT_TRUE(health->callOperation("Revive", {Value(100.0f)}, error)) << error;
  EXPECT_FLOAT_EQ(health->currentHealth, 100.0f);
}

}  // namespace
}  // namespace cb
