#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <set>

#include "engine/audio/audio_engine.h"
#include "engine/files/resource_files.h"
#include "tests/engine/services/temp_dir.h"
#include "tests/engine/services/trace_capture.h"
#include "tests/engine/services/wav_file.h"

namespace {

// The dummy audio driver plays in real time, so the clips are far longer than any test runs.
class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        dir.write("long.wav", makeWav(9.5));
        dir.write("broken.wav", "RIFF this is no wave file at all");
        std::filesystem::copy_file(QUILLORY_SERVICES_TEST_DATA "/tone.mp3", dir / "tone.mp3");
        engine::resourceFiles().clearSearchPath();
        engine::resourceFiles().setResourceDirectory(dir.path());
        engine::resourceFiles().addSearchPath("res");
    }
    ~AudioTest() override { engine::resourceFiles().clearSearchPath(); }

    TempDir dir;
    TraceCapture capture;
    engine::AudioEngine audio;
};

TEST_F(AudioTest, DecodesWithTheDummyDriver) {
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_NE(audio.playEffect("tone.mp3"), 0u);
    EXPECT_NE(audio.playEffect("long.wav"), 0u);
}

TEST_F(AudioTest, EffectIdsAreDistinctAndStopOnlyTheirEffect) {
    const unsigned first = audio.playEffect("long.wav");
    const unsigned second = audio.playEffect("long.wav", 1.0f, -1.0f, 0.5f);
    const unsigned third = audio.playEffect("tone.mp3", 1.0f, 1.0f);
    EXPECT_NE(first, 0u);
    EXPECT_EQ((std::set<unsigned>{first, second, third}).size(), 3u);

    audio.stopEffect(second);
    EXPECT_TRUE(audio.isEffectPlaying(first));
    EXPECT_FALSE(audio.isEffectPlaying(second));
    EXPECT_TRUE(audio.isEffectPlaying(third));

    // A stale id must not stop the effect that took over its channel.
    const unsigned fourth = audio.playEffect("long.wav");
    audio.stopEffect(second);
    audio.stopEffect(0);
    audio.stopEffect(123456);
    EXPECT_TRUE(audio.isEffectPlaying(fourth));
    EXPECT_EQ(capture
                  .matching({R"("kind": "effect", "op": "stop", "file": "long.wav")",
                             "\"id\": " + std::to_string(second)})
                  .size(),
              1u);
}

TEST_F(AudioTest, NoEffectIsDroppedWhenAllChannelsAreBusy) {
    std::set<unsigned> ids;
    const int count = engine::AudioEngine::kInitialChannels + 9;
    for (int i = 0; i < count; ++i) ids.insert(audio.playEffect("long.wav"));
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(count));
    EXPECT_FALSE(ids.contains(0u));
    for (const unsigned id : ids) EXPECT_TRUE(audio.isEffectPlaying(id)) << id;
    EXPECT_GE(audio.getChannelCount(), count);
}

TEST_F(AudioTest, EffectsVolumeGovernsEffectsAlreadyPlaying) {
    const unsigned full = audio.playEffect("long.wav");
    const unsigned half = audio.playEffect("long.wav", 1.0f, 0.0f, 0.5f);
    EXPECT_NEAR(*audio.getPlayingEffectVolume(full), 1.0f, 0.01f);
    EXPECT_NEAR(*audio.getPlayingEffectVolume(half), 0.5f, 0.01f);

    audio.setEffectsVolume(0.0f);
    EXPECT_EQ(audio.getPlayingEffectVolume(full), 0.0f);
    EXPECT_EQ(audio.getPlayingEffectVolume(half), 0.0f);
    EXPECT_TRUE(audio.isEffectPlaying(full));  // silenced, not stopped
    const unsigned muted = audio.playEffect("long.wav");
    EXPECT_NE(muted, 0u);
    EXPECT_EQ(audio.getPlayingEffectVolume(muted), 0.0f);

    audio.setEffectsVolume(1.0f);
    EXPECT_NEAR(*audio.getPlayingEffectVolume(half), 0.5f, 0.01f);
    EXPECT_EQ(capture.matching({R"("kind": "effect", "op": "volume")", R"("volume": 0})"}).size(), 1u);
    EXPECT_EQ(capture.matching({R"("kind": "effect", "op": "play")", R"("volume": 0})"}).size(), 1u);
}

TEST_F(AudioTest, MusicVolumeChangesWithoutStopping) {
    audio.playBackgroundMusic("tone.mp3");
    ASSERT_TRUE(audio.isBackgroundMusicPlaying());
    audio.setBackgroundMusicVolume(0.1f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.1f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 13);
    audio.setBackgroundMusicVolume(0.0f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("tone.mp3");  // the kept data plays again, at the volume set before
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    EXPECT_EQ(capture.matching({R"("kind": "music", "op": "play", "file": "tone.mp3")"}).size(), 2u);
    EXPECT_EQ(
        capture.matching({R"("kind": "music", "op": "volume", "file": "tone.mp3", "volume": 0.1)"}).size(),
        1u);
    EXPECT_EQ(capture.matching({R"("kind": "music", "op": "stop")"}).size(), 2u);
}

TEST_F(AudioTest, MissingOrBrokenFilesPlayNothingAndAreReportedOnce) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(audio.playEffect("missing.wav"), 0u);
        EXPECT_EQ(audio.playEffect("broken.wav"), 0u);
        EXPECT_EQ(audio.playEffect("../escape.wav"), 0u);
        audio.playBackgroundMusic("missing.mp3");
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    }
    EXPECT_EQ(capture.matching({R"("kind": "log")", "missing.wav"}).size(), 1u);
    EXPECT_EQ(capture.matching({R"("kind": "log")", "broken.wav"}).size(), 1u);
    EXPECT_EQ(capture.matching({R"("kind": "log")", "missing.mp3"}).size(), 1u);
    EXPECT_EQ(capture.matching({R"("kind": "effect", "op": "play", "file": "missing.wav", "id": 0)"}).size(),
              2u);
    EXPECT_NE(audio.playEffect("long.wav"), 0u);  // the engine goes on
}

// Effects named ahead play as those decoded at their play: the same sound, decoded once (prepared
// twice, played twice); what cannot be decoded says so once, when it is played, not before.
TEST_F(AudioTest, PreparedEffectsPlayAsDecodedOnesAndReportFailuresWhenPlayed) {
    audio.prepareEffects({"tone.mp3", "broken.wav", "missing.wav"});
    audio.prepareEffects({"tone.mp3"});
    EXPECT_TRUE(capture.matching({R"("kind": "log")"}).empty());
    const unsigned first = audio.playEffect("tone.mp3");
    EXPECT_NE(first, 0u);
    const std::size_t bytes = audio.getDecodedEffectBytes();
    EXPECT_GT(bytes, 0u);
    EXPECT_NE(audio.playEffect("tone.mp3"), 0u);
    EXPECT_EQ(audio.getDecodedEffectBytes(), bytes);

    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(audio.playEffect("broken.wav"), 0u);
        EXPECT_EQ(audio.playEffect("missing.wav"), 0u);
    }
    EXPECT_EQ(capture.matching({R"("kind": "log")", "broken.wav"}).size(), 1u);
    EXPECT_EQ(capture.matching({R"("kind": "log")", "missing.wav"}).size(), 1u);
}

// The fixture's engine closes while its workers still decode: it waits for them.
TEST_F(AudioTest, ClosesWhileEffectsAreBeingPrepared) {
    audio.prepareEffects({"tone.mp3", "long.wav"});
}

}  // namespace
