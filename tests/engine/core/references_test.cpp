// References resolve against the world they were made in: another engine running, or a
// new one made where an old one stood, never hands them someone else's object.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/runtime/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/sequence.h"
#include "engine/prefs/memory_preference_store.h"

namespace cb::test {
namespace {

constexpr double kStep = 1.0 / 60.0;

class Fist : public ComponentOf<Fist> {
 public:
  static constexpr const char* kTypeName = "RefTestFist";
  int power = 7;
};

class Banner : public ComponentOf<Banner> {
 public:
  static constexpr const char* kTypeName = "RefTestBanner";
  std::string text = "banner";
};

// A family base of its own, as colliders have: a reference to the base takes any member.
class Fighter : public Component {
 public:
  int reach = 1;
};
class Boxer : public ComponentOf<Boxer, Fighter> {
 public:
  static constexpr const char* kTypeName = "RefTestBoxer";
};

class Napper : public ComponentOf<Napper> {
 public:
  static constexpr const char* kTypeName = "RefTestNapper";
  std::optional<double> wokeAt;
  Sequence Nap(double seconds) {
    co_await wait(seconds);
    wokeAt = gameObject().world().time().time();
  }
};

std::unique_ptr<Engine> makeEngine() {
  Log::setEcho(false);
  return std::make_unique<Engine>(std::make_unique<MemoryPreferenceStore>());
}

// Objects in the first slots of a world, so a new world reuses every slot a kept id names.
void fill(World& w, int count) {
  for (int i = 0; i < count; ++i) w.createObject("filler").addComponent<Banner>();
}

TEST(References, KeptAcrossTwoEnginesReadEmptyAndNeverYieldAnotherType) {
  auto first = makeEngine();
  GameObject& hero = first->world().createObject("hero");
  ObjectRef heroRef = hero.ref();
  Ref<Fist> fist(&hero.addComponent<Fist>());
  Ref<Component> anyComponent(fist.get());
  first.reset();

  auto second = makeEngine();
  fill(second->world(), 4);  // the same slots and generations now hold banners
  EXPECT_FALSE(heroRef);
  EXPECT_EQ(heroRef.get(), nullptr);
  EXPECT_FALSE(fist);
  EXPECT_EQ(fist.get(), nullptr);
  EXPECT_EQ(anyComponent.get(), nullptr);
  EXPECT_EQ(second->world().object(heroRef.id()), nullptr);
  EXPECT_EQ(second->world().component(fist.id()), nullptr);
  // A reference of the new world with the old ids' slots resolves only to its own.
  Ref<Banner> banner(second->world().findComponent<Banner>());
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner.id().index, fist.id().index);
  EXPECT_EQ(banner.id().generation, fist.id().generation);
  EXPECT_NE(banner.get(), nullptr);
}

TEST(References, ATypedReferenceNeverCastsToAComponentOfAnotherType) {
  auto engine = makeEngine();
  GameObject& o = engine->world().createObject("o");
  Banner& banner = o.addComponent<Banner>();
  Boxer& boxer = o.addComponent<Boxer>();
  Ref<Fist> wrong(banner.id());  // an id can be wrapped as anything
  EXPECT_FALSE(wrong);
  EXPECT_EQ(wrong.get(), nullptr);
  EXPECT_EQ(Ref<Component>(banner.id()).get(), &banner);
  EXPECT_EQ(Ref<Fighter>(boxer.id()).get(), &boxer);  // a member of the family is one
  EXPECT_EQ(Ref<Boxer>(boxer.id()).get(), &boxer);
  EXPECT_EQ(Ref<Fighter>(banner.id()).get(), nullptr);
}

TEST(References, NestedEnginesEachResolveTheirOwnObjects) {
  auto outer = makeEngine();
  GameObject& kept = outer->world().createObject("kept");
  ObjectRef keptRef = kept.ref();
  Ref<Fist> keptFist(&kept.addComponent<Fist>());
  ObjectRef innerRef;
  Ref<Fist> innerFist;
  {
    Engine inner(std::make_unique<MemoryPreferenceStore>());
    GameObject& other = inner.world().createObject("other");  // the same slot as "kept"
    innerFist = Ref<Fist>(&other.addComponent<Fist>());
    innerFist->power = 99;
    innerRef = other.ref();
    ASSERT_EQ(innerRef.id().index, keptRef.id().index);
    ASSERT_TRUE(keptRef);
    EXPECT_EQ(keptRef->name(), "kept");
    EXPECT_EQ(innerRef->name(), "other");
    EXPECT_EQ(keptFist->power, 7);
    EXPECT_EQ(innerFist->power, 99);
    EXPECT_FALSE(keptRef == innerRef);
    // Each world looks up only its own ids, and a parent of another world is none.
    EXPECT_EQ(inner.world().object(keptRef.id()), nullptr);
    EXPECT_EQ(outer->world().object(innerRef.id()), nullptr);
    EXPECT_FALSE(other.transform().setParent(keptRef));
    GameObject& orphan = inner.world().createObject("orphan", keptRef);
    EXPECT_FALSE(orphan.transform().parent());
    EXPECT_TRUE(kept.transform().children().empty());
    inner.world().destroy(keptRef);
    EXPECT_FALSE(inner.world().instantiate(keptRef));
    inner.frame(kStep);
    EXPECT_FALSE(kept.isDestroyPending());
  }
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(innerRef);
  EXPECT_FALSE(innerFist);
  // A new engine takes the inner one's place: the ended world's ids still resolve nothing.
  Engine again(std::make_unique<MemoryPreferenceStore>());
  fill(again.world(), 2);
  EXPECT_FALSE(innerRef);
  EXPECT_FALSE(innerFist);
  EXPECT_EQ(keptRef->name(), "kept");
}

TEST(References, WaitsCountOnTheirOwnWorldsClock) {
  auto outer = makeEngine();
  outer->runSeconds(5.0, kStep);
  Napper& napper = outer->world().createObject("napper").addComponent<Napper>();
  Engine inner(std::make_unique<MemoryPreferenceStore>());  // current, its clock at 0
  napper.startSequence(napper.Nap(1.0));
  outer->runSeconds(0.5, kStep);
  EXPECT_FALSE(napper.wokeAt.has_value());
  outer->runSeconds(0.6, kStep);
  ASSERT_TRUE(napper.wokeAt.has_value());
  EXPECT_NEAR(*napper.wokeAt, 6.0, 2 * kStep);
  EXPECT_EQ(inner.time().frameCount(), 0);
}

}  // namespace
}  // namespace cb::test
