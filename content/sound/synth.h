#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace content {

// A simple additive synthesiser for the jingles, effects and music: every note is a sum of sine
// partials under an envelope, so the sound is the same on every machine.
struct Partial {
    double ratio;     // of the note's frequency
    double level;     // relative loudness
    double decayMul;  // how much faster than the note this partial dies away (1 = as fast)
};

struct Timbre {
    std::vector<Partial> partials;
    double attack;       // seconds to full level
    double decay;        // time constant of the exponential fall, seconds (0: none, the note is held)
    double release;      // seconds to silence after the note's length
    double vibrato = 0;  // depth as a fraction of the frequency, at 5.5 Hz
};

namespace timbres {
Timbre musicBox();
Timbre marimba();
Timbre xylophone();
Timbre softBass();
Timbre pluck();
Timbre whistle();
}  // namespace timbres

// The frequency of a note named like "C4", "F#5" or "Bb3" (A4 = 440 Hz).
double noteFrequency(std::string_view name);

// A mono buffer of samples at a fixed rate.
class Pcm {
  public:
    Pcm(int sampleRate, double seconds);

    int sampleRate() const { return rate; }
    double seconds() const { return static_cast<double>(values.size()) / rate; }
    std::span<const float> samples() const { return values; }

    // Adds a note starting at `start` seconds. With wrap, what would run past the end continues
    // from the beginning, so that the buffer loops without a seam.
    void addNote(const Timbre& timbre, double start, double frequency, double length, double gain,
                 bool wrap = false);

    // Adds a tone whose frequency slides from `from` to `to` over its length (clicks and sweeps).
    void addSweep(double start, double from, double to, double length, double gain);

    // The buffer played the given number of times in a row.
    Pcm repeated(int times) const;

    // Scales so that the loudest sample has the given magnitude.
    void normalize(double peak);

  private:
    int rate;
    std::vector<float> values;
};

}  // namespace content
