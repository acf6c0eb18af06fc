// The short sounds: a soft click for every button, a chime for every dot taken (it must end
// within 0.34 s, the shortest time between two of them), the victory jingle and the train's horn.

#include "content/sound/encoder.h"
#include "content/sound/sound.h"
#include "content/sound/synth.h"

namespace content {
namespace {

constexpr int kRate = 44100;
constexpr int kKbps = 96;

Pcm click() {
    Pcm pcm(kRate, 0.09);
    pcm.addSweep(0, 1400, 520, 0.06, 0.8);
    pcm.addSweep(0, 2800, 1040, 0.03, 0.2);
    return pcm;
}

// Two bright notes a fifth apart, gone in a fifth of a second.
Pcm drawChime() {
    Pcm pcm(kRate, 0.2);
    Timbre chime = timbres::xylophone();
    chime.decay = 0.06;
    pcm.addNote(chime, 0.0, noteFrequency("E6"), 0.05, 0.7);
    pcm.addNote(chime, 0.045, noteFrequency("B6"), 0.05, 0.55);
    return pcm;
}

// Up the major chord, then a ringing chord with a sparkle on top.
Pcm victory() {
    Pcm pcm(kRate, 2.6);
    const Timbre bell = timbres::musicBox();
    const char* run[] = {"C5", "E5", "G5", "C6"};
    for (int i = 0; i < 4; ++i) pcm.addNote(timbres::marimba(), i * 0.12, noteFrequency(run[i]), 0.1, 0.7);
    for (const char* n : {"C6", "E6", "G6"}) pcm.addNote(bell, 0.5, noteFrequency(n), 1.2, 0.45);
    pcm.addNote(timbres::softBass(), 0.5, noteFrequency("C3"), 1.0, 0.6);
    const char* sparkle[] = {"G6", "A6", "B6", "C7", "E7"};
    for (int i = 0; i < 5; ++i)
        pcm.addNote(timbres::xylophone(), 0.62 + i * 0.06, noteFrequency(sparkle[i]), 0.05, 0.2);
    return pcm;
}

// A steam whistle: a short toot and a long one, a bright chord with a little wobble.
Pcm trainHorn() {
    Pcm pcm(kRate, 1.7);
    const Timbre whistle = timbres::whistle();
    const double toots[][2] = {{0.0, 0.28}, {0.5, 0.95}};
    for (const auto& toot : toots)
        for (const char* note : {"F#5", "A5", "D6"})
            pcm.addNote(whistle, toot[0], noteFrequency(note), toot[1], 0.3);
    return pcm;
}

}  // namespace

void addEffectJobs(JobList& jobs, const PackContext& context) {
    const PackPaths paths = context.paths;
    const auto add = [&](const char* file, Pcm (*make)(), const std::vector<std::string>& effects) {
        jobs.push_back(Job{"effects", file,
                           [paths, file, make, effects] { writeMp3(make(), paths, file, effects, kKbps); }});
    };
    add("btn_click.mp3", click, {"norm", "-3"});
    add("draw.mp3", drawChime, {"norm", "-3"});
    add("victory.mp3", victory, {"lowpass", "9000", "reverb", "30", "50", "50", "norm", "-1"});
    add("train_horn.mp3", trainHorn,
        {"lowpass", "3000", "fade", "t", "0.02", "0", "0.15", "reverb", "25", "50", "60", "norm", "-1"});
}

}  // namespace content
