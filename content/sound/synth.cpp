/*
 * Builds sound by adding sine waves into a mono buffer of floats. A note name becomes a frequency,
 * and a timbre supplies the partials and the envelope that shape it from sample to sample. Notes
 * and sweeps are summed onto what the buffer already holds, so they may overlap in any order and
 * the sum may pass 1.0. Scaling to a chosen peak is therefore a separate step, taken once
 * everything has been added.
 */
#include "content/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace content {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The level of a note at time t after its start.
double envelope(const Timbre& timbre, double t, double length, double decayMul) {
    // A linear rise, an exponential fall and a linear release are multiplied together. A partial
    // with decayMul 3 and decay 0.45 falls with a time constant of 0.15 s.
    double level = timbre.attack > 0 ? std::min(1.0, t / timbre.attack) : 1.0;
    if (timbre.decay > 0) level *= std::exp(-t * decayMul / timbre.decay);
    if (t > length) level *= std::max(0.0, 1.0 - (t - length) / timbre.release);
    return level;
}

}  // namespace

namespace timbres {
Timbre musicBox() {
    return {{{1, 1, 1}, {2, 0.35, 1.6}, {3, 0.12, 2.2}, {4.2, 0.05, 3}}, 0.004, 0.9, 0.25};
}
Timbre marimba() {
    return {{{1, 1, 1}, {4, 0.25, 3.5}, {9.2, 0.05, 6}}, 0.003, 0.45, 0.2};
}
Timbre xylophone() {
    return {{{1, 1, 1}, {3, 0.3, 2.5}, {6.3, 0.08, 4}}, 0.002, 0.3, 0.15};
}
Timbre softBass() {
    return {{{1, 1, 1}, {2, 0.25, 1.5}}, 0.015, 0.8, 0.2};
}
Timbre pluck() {
    return {{{1, 1, 1}, {2, 0.4, 1.8}, {3, 0.15, 2.6}}, 0.003, 0.35, 0.12};
}
// Decay 0 holds the level until the note's length is over, so only the release ends it.
Timbre whistle() {
    return {{{1, 1, 1}, {2, 0.22, 1}, {3, 0.12, 1}, {5, 0.04, 1}}, 0.04, 0, 0.12, 0.006};
}
}  // namespace timbres

double noteFrequency(std::string_view name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument("bad note " + std::string(name));
    int semitone = kSemitone[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    if (at >= name.size()) throw std::invalid_argument("bad note " + std::string(name));
    const int octave = name[at] - '0';
    // Octaves start at C and A is semitone 9, hence the 9 taken off. "Bb3" gives 11 - 1 = 10, then
    // -12 + 10 - 9 = -11 semitones from A4, about 233.1 Hz.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

Pcm::Pcm(int sampleRate, double seconds)
    : rate(sampleRate), values(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f) {}

void Pcm::addNote(const Timbre& timbre, double start, double frequency, double length, double gain,
                  bool wrap) {
    const auto total = static_cast<long>(values.size());
    if (total == 0) return;
    // A note is heard until its tail falls below about -80 dB, or its release ends.
    const double tail =
        timbre.decay > 0 ? std::min(length + timbre.release, timbre.decay * 9.2) : length + timbre.release;
    const long first = std::lround(start * rate);
    const long count = std::lround(tail * rate);
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        // The second modulo brings a negative position back into the buffer, since % keeps the
        // sign in C++. Without wrap, samples outside the buffer are dropped.
        if (wrap) at = ((at % total) + total) % total;
        if (at < 0 || at >= total) continue;
        const double t = static_cast<double>(i) / rate;
        const double bend = 1 + timbre.vibrato * std::sin(kTwoPi * 5.5 * t);
        double value = 0;
        for (const Partial& p : timbre.partials) {
            const double f = frequency * p.ratio;
            // A partial at or above half the sample rate would fold back as a false lower tone. At
            // 44100 Hz the limit is 22050 Hz.
            if (f >= rate / 2.0) continue;
            value += p.level * envelope(timbre, t, length, p.decayMul) * std::sin(kTwoPi * f * t * bend);
        }
        values[static_cast<std::size_t>(at)] += static_cast<float>(gain * value);
    }
}

void Pcm::addSweep(double start, double from, double to, double length, double gain) {
    const long first = std::lround(start * rate);
    const long count = std::lround(length * rate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        if (at < 0 || at >= static_cast<long>(values.size())) continue;
        const double k = static_cast<double>(i) / count;
        const double f = from * std::pow(to / from, k);
        // Phase is summed step by step because the frequency changes with each sample. The slide
        // is geometric, so 1400 to 520 Hz passes about 853 Hz halfway; both ends must be above
        // zero.
        phase += kTwoPi * f / rate;
        // A 2 ms rise avoids a jump at the start, and the squared fall brings the end close to
        // silence.
        const double level = std::min(1.0, i / (0.002 * rate)) * std::pow(1 - k, 2);
        values[static_cast<std::size_t>(at)] += static_cast<float>(gain * level * std::sin(phase));
    }
}

Pcm Pcm::repeated(int times) const {
    Pcm out(rate, 0);
    for (int i = 0; i < times; ++i) out.values.insert(out.values.end(), values.begin(), values.end());
    return out;
}

void Pcm::normalize(double peak) {
    float loudest = 0;
    for (float s : values) loudest = std::max(loudest, std::abs(s));
    // An empty or silent buffer stays as it is, which also avoids dividing by zero.
    if (loudest <= 0) return;
    const auto k = static_cast<float>(peak / loudest);
    for (float& s : values) s *= k;
}

}  // namespace content
