// Services belong to one engine: a component reaches its own engine's through its world, and
// two engines side by side never share one.
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/prefs/memory_preference_store.h"

namespace cb::test {
namespace {

struct Counter {
  int value = 0;
};

struct Probe : ComponentOf<Probe> {
  static constexpr const char* kTypeName = "Probe";
  void update() override { ++engine().service<Counter>().value; }
};

TEST(EngineServices, AComponentReachesItsOwnEnginesClockRandomStoreAndServices) {
  Engine a(std::make_unique<MemoryPreferenceStore>(), 1);
  Engine b(std::make_unique<MemoryPreferenceStore>(), 2);
  Probe& pa = a.world().createObject("A").addComponent<Probe>();
  Probe& pb = b.world().createObject("B").addComponent<Probe>();
  EXPECT_EQ(&pa.engine(), &a);
  EXPECT_EQ(&pb.engine(), &b);
  EXPECT_EQ(&pa.time(), &a.time());
  EXPECT_EQ(&pb.random(), &b.random());
  EXPECT_EQ(&pa.prefs(), &a.prefs());

  a.runFrames(5, 0.1);
  b.runFrames(2, 0.1);
  EXPECT_EQ(a.service<Counter>().value, 5);
  EXPECT_EQ(b.service<Counter>().value, 2);
  EXPECT_NEAR(pb.time().time(), 0.2, 1e-9) << "the other engine's frames moved this clock";
  pa.prefs().setInt("coins", 10);
  EXPECT_FALSE(b.prefs().hasKey("coins"));
}

TEST(EngineServices, AServiceIsMadeOnceOnFirstUseAndCanBeGivenInstead) {
  Engine engine;
  EXPECT_EQ(engine.findService<Counter>(), nullptr);
  Counter& made = engine.service<Counter>();
  EXPECT_EQ(&engine.service<Counter>(), &made);
  EXPECT_EQ(engine.findService<Counter>(), &made);
  auto given = std::make_shared<Counter>();
  given->value = 42;
  engine.setService(given);
  EXPECT_EQ(engine.service<Counter>().value, 42);
}

// A service made from the engine that asks for services no one has asked for yet, as the
// adverts ask for the settings and the settings for the assets folder.
template <int N>
struct Leaf {
  int value = N;
};
struct NeedsOthers {
  explicit NeedsOthers(Engine& engine)
      : sum(engine.service<Leaf<1>>().value + engine.service<Leaf<2>>().value + engine.service<Leaf<3>>().value +
            engine.service<Leaf<4>>().value) {}
  int sum;
};

TEST(EngineServices, AServiceMayAskForOthersWhileItIsMade) {
  Engine engine;
  NeedsOthers& made = engine.service<NeedsOthers>();
  EXPECT_EQ(made.sum, 10);
  EXPECT_EQ(&engine.service<NeedsOthers>(), &made);
  EXPECT_EQ(engine.service<Leaf<4>>().value, 4);
}

}  // namespace
}  // namespace cb::test
