/*
 * Plays AudioSource components through an engine's Audio into a silent backend whose channels and
 * pause state can be read back. A source is set up, Play opens a channel on the backend, and
 * engine frames move time along, so a test can check both what the source reports and what the
 * backend holds. Audio owns the backend while the fixture keeps a plain pointer to it. The cases
 * cover real time against game time, the global pause and the hold, restarts, loops, hidden and
 * copied objects, and replacing the backend.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/internal/silent_audio_backend.h"
#include "engine/core/game_object.h"
#include "tests/engine/core/test_fixture.h"

namespace cb::test {
namespace {

class AudioSourceTest : public EngineTest {
 protected:
  AudioSourceTest() {
    auto owned = std::make_unique<SilentAudioBackend>();
    // Taken before the move, which leaves the local pointer empty. It stays good only as long as
    // Audio keeps this backend.
    backend = owned.get();
    audio().setBackend(std::move(owned));
  }
  Audio& audio() { return Audio::of(engine); }

  AudioSource& source(const std::string& clip, bool loop = false) {
    // The component is added before its settings are made, so they count for a later Play and not
    // for its waking.
    auto& s = world().createObject("Speaker").addComponent<AudioSource>();
    s.clip = clip;
    s.loop = loop;
    return s;
  }
  // The name must be one the library holds, since the result of find is used at once.
  double clipSeconds(const char* name) { return Audio::clips().find(name)->seconds(); }

  SilentAudioBackend* backend = nullptr;
};

// Sounds run on real time: a slowed or stopped game (pause menu, slow motion) does not
// stretch a one-shot sound, so a paused game cannot leave a sound "playing" for ever.
class OneShotUnderTimeScale : public AudioSourceTest, public ::testing::WithParamInterface<double> {};

TEST_P(OneShotUnderTimeScale, EndsAfterItsClipLengthOfRealTime) {
  engine.time().setTimeScale(GetParam());
  AudioSource& s = source("complete");
  const double length = clipSeconds("complete");
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  // The two steps look 0.1 s before the end and 0.1 s after it. On game time a scale of 0 would
  // never end the sound, and 3 would end it at a third of its length.
  seconds(length - 0.1);
  EXPECT_TRUE(s.isPlaying());
  seconds(0.2);
  EXPECT_FALSE(s.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, OneShotUnderTimeScale, ::testing::Values(0.0, 1.0, 3.0));

TEST_F(AudioSourceTest, GlobalPauseFreezesPositionAndKeepsPlaying) {
  AudioSource& s = source("complete");
  s.Play();
  seconds(0.5);
  audio().setPaused(true);
  EXPECT_TRUE(backend->paused());
  seconds(10.0);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.position(), 0.5, 1e-6);

  audio().setPaused(false);
  EXPECT_FALSE(backend->paused());
  // Half a second was played before the pause, so this stops 0.05 s short of the end and the next
  // step goes 0.05 s past it. The ten paused seconds must not count.
  seconds(clipSeconds("complete") - 0.5 - 0.05);
  EXPECT_TRUE(s.isPlaying());
  seconds(0.1);
  EXPECT_FALSE(s.isPlaying());
}

// Something over the game holds the output without touching the game's own pause: the
// output plays again on release only if the game has not paused it meanwhile.
TEST_F(AudioSourceTest, HoldSilencesWithoutChangingTheGamesPause) {
  struct Case {
    bool pausedBefore, pausedDuring;
  };
  // All four pairs of pause before and during the hold. Each pass sets its own pause first, so
  // nothing carries over. The backend is silent when either the pause or the hold is on, while
  // paused() tells only the game's side.
  for (const Case c : {Case{false, false}, Case{true, true}, Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(std::to_string(c.pausedBefore) + std::to_string(c.pausedDuring));
    audio().setPaused(c.pausedBefore);
    audio().setHeld(true);
    EXPECT_TRUE(backend->paused());
    EXPECT_EQ(audio().paused(), c.pausedBefore);
    audio().setPaused(c.pausedDuring);
    EXPECT_TRUE(backend->paused());
    audio().setHeld(false);
    EXPECT_EQ(backend->paused(), c.pausedDuring);
    EXPECT_EQ(audio().paused(), c.pausedDuring);
  }
}

TEST_F(AudioSourceTest, SoundStartedWhilePausedWaitsAtItsStart) {
  audio().setPaused(true);
  AudioSource& s = source("hit");
  s.Play();
  seconds(5.0);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.position(), 0.0);
}

TEST_F(AudioSourceTest, PlayAlwaysStartsAgainFromTheBeginning) {
  AudioSource& s = source("complete");
  s.Play();
  seconds(1.0);
  s.Play();
  EXPECT_NEAR(s.position(), 0.0, 1e-9);
  // Counted from the first play this is 0.9 s past the clip's end, so the source can only still be
  // playing if the second Play started it again.
  seconds(clipSeconds("complete") - 0.1);
  EXPECT_TRUE(s.isPlaying());
  // One channel at a time per source: the first play's channel was let go.
  EXPECT_EQ(backend->channels().size(), 1u);
  EXPECT_EQ(s.playCount(), 2);
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndStopLetsTheChannelGo) {
  AudioSource& s = source("gameplay_music", true);
  s.volume = 3.0f;
  s.Play();
  ASSERT_EQ(backend->channels().size(), 1u);
  EXPECT_TRUE(backend->channels()[0].loop);
  EXPECT_EQ(backend->channels()[0].volume, 1.0f);  // volumes above full are clamped
  // After three full rounds the position has wrapped back to 0.5 s; without wrapping it would read
  // three clip lengths more.
  seconds(3 * clipSeconds("gameplay_music") + 0.5);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.position(), 0.5, 0.02);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(backend->channels().empty());
}

TEST_F(AudioSourceTest, UnknownClipIsReportedOnceAndDoesNotPlay) {
  AudioSource& s = source("no_such_clip");
  for (int i = 0; i < 3; ++i) s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.playCount(), 0);
  EXPECT_TRUE(backend->channels().empty());
  // Three tries leave one line in the log, so a script that plays a missing clip again and again
  // does not flood it.
  EXPECT_EQ(engine.log().countContaining("no clip named \"no_such_clip\""), 1u);
}

TEST_F(AudioSourceTest, HiddenObjectNeitherPlaysNorKeepsPlaying) {
  AudioSource& s = source("gameplay_music", true);
  s.Play();
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(backend->channels().empty());
  // A Play on a hidden object is refused with one log line, and showing the object is left to the
  // caller.
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(engine.log().countContaining("not played"), 1u);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenCreatedAndWhenShownAgain) {
  // Settings made inside a creation batch are in place when the component wakes.
  world().beginCreationBatch();
  GameObject& obj = world().createObject("Music");
  auto& s = obj.addComponent<AudioSource>();
  s.clip = "gameplay_music";
  s.loop = true;
  s.playOnAwake = true;
  world().endCreationBatch();
  EXPECT_TRUE(s.isPlaying());

  obj.setActive(false);
  EXPECT_FALSE(s.isPlaying());
  obj.setActive(true);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, CopyFromATemplateTakesSettingsNotPlayback) {
  GameObject& tmpl = world().createObject("Bang");
  auto& original = tmpl.addComponent<AudioSource>();
  original.clip = "explosion";
  original.volume = 0.5f;
  original.Play();
  // Copied while the original is playing, so a playing state or channel carried over by mistake
  // would show.
  ObjectRef copy = world().instantiate(tmpl.ref());
  ASSERT_TRUE(copy);
  auto* copied = copy->getComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->clip, "explosion");
  EXPECT_EQ(copied->volume, 0.5f);
  EXPECT_FALSE(copied->isPlaying());
  EXPECT_EQ(copied->playCount(), 0);
  copied->Stop();  // must not stop the original's channel
  EXPECT_TRUE(original.isPlaying());
  EXPECT_EQ(backend->channels().size(), 1u);
}

TEST_F(AudioSourceTest, ScriptsPlayStopAndReadByName) {
  AudioSource& s = source("heartbeat", true);
  std::string error;
  ASSERT_TRUE(s.callOperation("Play", {}, error)) << error;
  const auto& fields = s.type().fields;
  // Each field is looked up by name and gives a getter that is called with the component.
  EXPECT_EQ(fields.at("isPlaying")(s).asBool(), true);
  EXPECT_EQ(fields.at("clip")(s).asString(), "heartbeat");
  EXPECT_EQ(s.widgetPlaying(), true);
  ASSERT_TRUE(s.callOperation("Stop", {}, error)) << error;
  EXPECT_EQ(fields.at("isPlaying")(s).asBool(), false);
}

TEST_F(AudioSourceTest, ANewBackendEndsEverySound) {
  AudioSource& s = source("gameplay_music", true);
  s.Play();
  // The fixture's backend pointer must not be read after this, as Audio owned what it points to.
  audio().setBackend(nullptr);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(audio().paused());
}

}  // namespace
}  // namespace cb::test
