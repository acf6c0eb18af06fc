// The three background tracks: calm tunes over a soft accompaniment that loop without a seam.
//
// Every note is written into a buffer one loop long, and what rings past its end continues at its
// beginning. Two copies of that loop go through sox's reverb and the second copy is kept: it
// begins with the echoes of the first, exactly as it does when the game plays it again. Each tune
// rests in its last bar, so even a player that leaves a small gap between repeats hears no click.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "content/sound/encoder.h"
#include "content/sound/sound.h"
#include "content/sound/synth.h"

namespace content {
namespace {

constexpr int kRate = 44100;
constexpr int kKbps = 96;

enum class Accompaniment { Arpeggio, Waltz };

struct Tune {
    const char* file;
    double bpm;
    int beatsPerBar;
    Accompaniment accompaniment;
    Timbre (*melodyTimbre)();
    const char* chords;  // one chord a bar: "C", "Am", "F#m", "Bb"
    const char* melody;  // note:beats or -:beats (a rest)
};

const Tune kTunes[] = {
    {"main_bg.mp3", 100, 4, Accompaniment::Arpeggio, timbres::marimba, "C Am F G C Am Dm G F G C C",
     "E5:1 G5:1 C6:1 G5:1  A5:1.5 G5:0.5 E5:2  F5:1 A5:1 C6:1 A5:1  G5:2 D5:1 -:1 "
     "E5:1 G5:1 C6:1.5 B5:0.5  A5:1 E5:1 C5:2  D5:1 F5:1 A5:1 F5:1  G5:1.5 F5:0.5 E5:1 D5:1 "
     "C5:1 F5:1 A5:2  B4:1 D5:1 G5:2  E5:1 D5:0.5 C5:0.5 E5:1 G5:1  C5:2 -:2"},
    {"alphabet_bg.mp3", 112, 4, Accompaniment::Arpeggio, timbres::xylophone,
     "G Em C D G Em Am D C D Bm Em C D G G",
     "D5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 D5:1  E5:1 G5:1 B5:2  C6:0.5 B5:0.5 A5:1 G5:1 E5:1  F#5:2 A5:1 -:1 "
     "B5:0.5 A5:0.5 G5:1 D5:1 G5:1  E5:0.5 F#5:0.5 G5:1 B5:2  A5:1 C6:1 B5:0.5 A5:0.5 E5:1  D5:3 -:1 "
     "E5:1 G5:1 C6:1 G5:1  F#5:1 A5:1 D6:1 A5:1  B5:1.5 A5:0.5 F#5:1 D5:1  E5:1 G5:1 B5:2 "
     "C6:1 B5:1 A5:1 G5:1  A5:1 G5:0.5 F#5:0.5 E5:1 D5:1  G5:1 B5:1 D6:2  G5:2 -:2"},
    {"number_bg.mp3", 126, 3, Accompaniment::Waltz, timbres::musicBox,
     "F F Bb F C C F F Dm Dm Bb C F Am Bb C F F",
     "C5:1 F5:1 A5:1  C6:2 A5:1  Bb5:1 F5:1 D5:1  A5:2 F5:1  G5:1 E5:1 C5:1  G5:2 Bb5:1  A5:1 C6:1 A5:1  "
     "F5:2 -:1 "
     "D5:1 F5:1 A5:1  D6:2 C6:1  Bb5:1 A5:1 G5:1  E5:2 G5:1  A5:1 F5:1 C5:1  E5:1 A5:1 C6:1  D6:1 Bb5:1 F5:1 "
     "G5:1 E5:1 C5:1  F5:3  -:3"},
};

struct Chord {
    std::string root;  // the root's name without octave, e.g. "F#"
    bool minor;
};

std::vector<Chord> parseChords(const char* text) {
    std::vector<Chord> chords;
    std::istringstream in(text);
    for (std::string token; in >> token;) {
        const bool minor = token.size() > 1 && token.back() == 'm';
        chords.push_back({minor ? token.substr(0, token.size() - 1) : token, minor});
    }
    return chords;
}

// The chord's notes from the given octave: root, third, fifth and the root an octave up.
std::vector<double> chordNotes(const Chord& chord, int octave) {
    const double root = noteFrequency(chord.root + std::to_string(octave));
    const auto step = [&](int semitones) { return root * std::pow(2.0, semitones / 12.0); };
    return {root, step(chord.minor ? 3 : 4), step(7), step(12)};
}

Pcm render(const Tune& tune) {
    const double beat = 60.0 / tune.bpm;
    const auto chords = parseChords(tune.chords);
    const double barLength = tune.beatsPerBar * beat;
    Pcm pcm(kRate, static_cast<double>(chords.size()) * barLength);

    const Timbre melody = tune.melodyTimbre();
    std::istringstream notes(tune.melody);
    double at = 0;
    for (std::string token; notes >> token;) {
        const auto colon = token.find(':');
        const double beats = std::stod(token.substr(colon + 1));
        const std::string name = token.substr(0, colon);
        if (name != "-") pcm.addNote(melody, at, noteFrequency(name), beats * beat * 0.9, 0.5, true);
        at += beats * beat;
    }

    const Timbre bass = timbres::softBass(), pluck = timbres::pluck();
    for (std::size_t bar = 0; bar < chords.size(); ++bar) {
        const double start = static_cast<double>(bar) * barLength;
        const auto low = chordNotes(chords[bar], 2);
        const auto mid = chordNotes(chords[bar], 4);
        if (bar + 1 == chords.size()) {
            // The last bar rings out, so that the loop's seam falls in a quiet moment.
            pcm.addNote(bass, start, low[0], 2 * beat, 0.45, true);
            for (double strum : {0.0, tune.beatsPerBar / 2.0})
                for (int k = 0; k < 3; ++k) pcm.addNote(pluck, start + strum * beat, mid[k], beat, 0.1, true);
        } else if (tune.accompaniment == Accompaniment::Arpeggio) {
            pcm.addNote(bass, start, low[0], 1.8 * beat, 0.45, true);
            pcm.addNote(bass, start + 2 * beat, low[2], 1.8 * beat, 0.35, true);
            constexpr int kPattern[] = {0, 1, 2, 1, 3, 2, 1, 2};
            for (int i = 0; i < 8; ++i)
                pcm.addNote(pluck, start + i * beat / 2, mid[kPattern[i]], beat * 0.45, 0.13, true);
        } else {
            pcm.addNote(bass, start, low[0], 0.9 * beat, 0.45, true);
            for (int b = 1; b < 3; ++b)
                for (int k = 1; k < 4; ++k)
                    pcm.addNote(pluck, start + b * beat, mid[k], beat * 0.5, 0.08, true);
        }
    }
    return pcm;
}

void writeTune(const Tune& tune, const PackPaths& paths) {
    const Pcm loop = render(tune);
    const std::string length = std::to_string(loop.samples().size()) + "s";
    writeMp3(loop.repeated(2), paths, tune.file,
             {"reverb", "35", "50", "70", "trim", length, length, "fade", "t", "0.03", length, "0.03", "norm",
              "-1"},
             kKbps);
}

}  // namespace

void addMusicJobs(JobList& jobs, const PackContext& context) {
    const PackPaths paths = context.paths;
    for (const Tune& tune : kTunes)
        jobs.push_back(Job{"music", tune.file, [paths, &tune] { writeTune(tune, paths); }});
}

}  // namespace content
