// Each clip decoded as the game decodes it (SDL2_mixer), measured against the time the game lets
// it play before it cuts it or starts the next one.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/voice_slots.h"
#include "tests/content/res_folder.h"

namespace content_tests {
namespace {

class DecodedLength : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        int channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&frequency, &format, &channels);
        bytesPerSecond = static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // Seconds of sound in the file once decoded, or -1 when it does not decode.
    static double seconds(const std::string& name) {
        Mix_Chunk* chunk = Mix_LoadWAV(resFile(name).c_str());
        if (!chunk) return -1;
        const double s = chunk->alen / bytesPerSecond;
        Mix_FreeChunk(chunk);
        return s;
    }

    static inline int frequency = 0;
    static inline double bytesPerSecond = 1;
};

struct Slot {
    std::string file;
    double most;   // the time the game gives it
    double least;  // shorter would mean a clip lost on the way
};

std::vector<Slot> voiceSlots() {
    std::vector<Slot> slots;
    for (int n = 1; n <= 26; ++n) {
        slots.push_back({formatName("sound_1_%d.mp3", n), content::kLetterNameSlots[n - 1], 0.15});
        slots.push_back({formatName("sound_2_%d.mp3", n), content::kWordSlot, 0.2});
    }
    for (int n = 1; n <= 20; ++n) slots.push_back({formatName("n_%d.mp3", n), content::kNumberNameSlot, 0.2});
    slots.push_back({"for.mp3", content::kForSlot, 0.15});
    return slots;
}

TEST_F(DecodedLength, EveryVoiceEndsWithinItsSlot) {
    for (const Slot& slot : voiceSlots()) {
        const double s = seconds(slot.file);
        EXPECT_GE(s, slot.least) << slot.file << " decodes to " << s << " s";
        EXPECT_LE(s, slot.most) << slot.file << " lasts " << s << " s, its slot " << slot.most << " s";
    }
}

TEST_F(DecodedLength, TheLetterNameOfZFitsTheRangeOfTheOthers) {
    EXPECT_GE(content::kLetterNameSlots[25], 0.68f);
    EXPECT_LE(content::kLetterNameSlots[25], 1.33f);
    EXPECT_LE(seconds("sound_1_26.mp3"), content::kLetterNameSlots[25]);
}

TEST_F(DecodedLength, EffectsAndMusicLastAsLongAsTheyShould) {
    // The drawing chime may start again 0.34 s after it started.
    EXPECT_LT(seconds("draw.mp3"), 0.34);
    EXPECT_GT(seconds("draw.mp3"), 0.05);
    EXPECT_LT(seconds("btn_click.mp3"), 0.3);
    for (const char* praise : {"Excellent.mp3", "GOOD_JOB.mp3", "Well_Done.mp3", "very good.mp3"}) {
        EXPECT_GT(seconds(praise), 0.3) << praise;
        EXPECT_LT(seconds(praise), 2.0) << praise;
    }
    EXPECT_GT(seconds("victory.mp3"), 1.0);
    EXPECT_GT(seconds("train_horn.mp3"), 0.8);
    for (const char* track : {"main_bg.mp3", "alphabet_bg.mp3", "number_bg.mp3"}) {
        const double s = seconds(track);
        EXPECT_GE(s, 20) << track;
        EXPECT_LE(s, 40.5) << track;
    }
}

// The loop's two ends meet without a jump: both ends of each track are quiet.
TEST_F(DecodedLength, MusicLoopsWithoutAClick) {
    for (const char* track : {"main_bg.mp3", "alphabet_bg.mp3", "number_bg.mp3"}) {
        Mix_Chunk* chunk = Mix_LoadWAV(resFile(track).c_str());
        ASSERT_NE(chunk, nullptr) << track;
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        const std::size_t count = chunk->alen / sizeof(Sint16);
        const auto peak = [&](std::size_t from, std::size_t to) {
            int loudest = 0;
            for (std::size_t i = from; i < to && i < count; ++i)
                loudest = std::max(loudest, std::abs(samples[i]));
            return loudest;
        };
        const std::size_t edge = 64;  // a millisecond and a half, both channels
        EXPECT_LT(peak(0, edge), 600) << track << " starts with a jump";
        EXPECT_LT(peak(count - edge, count), 600) << track << " ends with a jump";
        EXPECT_GT(peak(count / 4, count / 2), 8000) << track << " is too quiet";
        Mix_FreeChunk(chunk);
    }
}

}  // namespace
}  // namespace content_tests
