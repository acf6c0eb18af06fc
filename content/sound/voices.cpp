// The voices, spoken by flite's "slt" voice: clearer for children than the other voices here.
//
// Each clip is spoken a little slower than flite's normal pace, its leading and trailing silence
// trimmed, and if it is still longer than the time the game gives it, sped up (keeping its pitch)
// until it ends with a margin to spare, so that the next clip never cuts it off.

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "content/alphabet.h"
#include "content/core/process.h"
#include "content/core/wav_file.h"
#include "content/sound/encoder.h"
#include "content/sound/sound.h"
#include "tracing/data/voice_slots.h"

namespace content {
namespace {

constexpr int kRate = 22050;
constexpr int kKbps = 48;
// What a decoder may add in front of and behind a clip (the encoder's delay and the padding of
// its last frame), plus a little air.
constexpr double kMargin = 0.12;
constexpr double kLeadIn = 0.02;
constexpr double kTail = 0.03;

struct Voice {
    std::string file;
    std::string text;
    double pace;  // flite's duration stretch: above 1 is slower
    double slot;  // seconds the game lets it play; 0: no limit
};

std::string numbered(const char* pattern, std::size_t n) {
    char name[48];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

std::vector<Voice> voices() {
    std::vector<Voice> list;
    for (std::size_t i = 0; i < 26; ++i) {
        // A capital letter alone is read as its name.
        list.push_back({numbered("sound_1_%zu.mp3", i + 1), std::string(1, static_cast<char>('A' + i)), 1.3,
                        tracing::kLetterNameSlots[i]});
        list.push_back({numbered("sound_2_%zu.mp3", i + 1), kLetterWords[i].word, 1.15, tracing::kWordSlot});
    }
    for (std::size_t i = 0; i < kNumberWords.size(); ++i)
        list.push_back({numbered("n_%zu.mp3", i + 1), kNumberWords[i], 1.15, tracing::kNumberNameSlot});
    list.push_back({"for.mp3", "for", 1.1, tracing::kForSlot});
    for (auto [file, text] :
         {std::pair{"Excellent.mp3", "Excellent!"}, std::pair{"GOOD_JOB.mp3", "Good job!"},
          std::pair{"Well_Done.mp3", "Well done!"}, std::pair{"very good.mp3", "Very good!"}})
        list.push_back({file, text, 1.1, 0});
    return list;
}

void speak(const Voice& voice, const PackPaths& paths) {
    const auto stem = std::filesystem::path(voice.file).stem().string();
    const auto spoken = paths.scratch / (stem + ".flite.wav");
    const auto trimmed = paths.scratch / (stem + ".trim.wav");
    const auto fitted = paths.scratch / (stem + ".wav");
    runProgram({"flite", "-voice", "slt", "--setf", "duration_stretch=" + std::to_string(voice.pace), "-t",
                voice.text, "-o", spoken.string()});
    // Silence at both ends goes: sox trims the front, turns the clip round, trims again.
    const std::vector<std::string> trim{"silence", "1", "0.01", "0.3%", "reverse",
                                        "silence", "1", "0.01", "0.3%", "reverse"};
    std::vector<std::string> first{spoken.string(), trimmed.string()};
    first.insert(first.end(), trim.begin(), trim.end());
    runSox(first);

    std::vector<std::string> second{trimmed.string(), "-r", std::to_string(kRate), fitted.string()};
    const double length = wavDuration(trimmed);
    const double room = voice.slot - kMargin - kLeadIn - kTail;
    if (voice.slot > 0 && length > room) {
        if (room <= 0) throw std::runtime_error("no room for the voice in its slot");
        second.insert(second.end(), {"tempo", "-s", std::to_string(length / room)});
    }
    second.insert(second.end(), {"norm", "-1", "pad", std::to_string(kLeadIn), std::to_string(kTail)});
    runSox(second);
    encodeMp3(fitted, paths.res / voice.file, kKbps);
}

}  // namespace

void addVoiceJobs(JobList& jobs, const PackContext& context) {
    const PackPaths paths = context.paths;
    for (Voice& voice : voices()) {
        auto name = voice.file;
        jobs.push_back(
            Job{"voices", std::move(name), [paths, voice = std::move(voice)] { speak(voice, paths); }});
    }
}

}  // namespace content
