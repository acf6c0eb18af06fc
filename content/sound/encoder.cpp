#include "content/sound/encoder.h"

#include "content/core/process.h"
#include "content/core/wav_file.h"
#include "content/sound/synth.h"

namespace content {

void runSox(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"sox", "-R", "-D", "-V1"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    runProgram(argv);
}

void encodeMp3(const std::filesystem::path& wav, const std::filesystem::path& mp3, int kbps) {
    runProgram({"lame", "--quiet", "--noreplaygain", "-m", "m", "-q", "2", "-b", std::to_string(kbps),
                wav.string(), mp3.string()});
}

void writeMp3(const Pcm& pcm, const PackPaths& paths, const std::string& file,
              const std::vector<std::string>& effects, int kbps) {
    const auto stem = std::filesystem::path(file).stem().string();
    const auto raw = paths.scratch / (stem + ".synth.wav");
    // Notes add up; scale the sum well below full scale so that neither the 16 bits nor the
    // reverb clip. The last effect sets the final level.
    Pcm scaled = pcm;
    scaled.normalize(0.5);
    writeWav(raw, scaled.samples(), scaled.sampleRate());
    auto wav = raw;
    if (!effects.empty()) {
        wav = paths.scratch / (stem + ".wav");
        std::vector<std::string> arguments{raw.string(), wav.string()};
        arguments.insert(arguments.end(), effects.begin(), effects.end());
        runSox(arguments);
    }
    encodeMp3(wav, paths.res / file, kbps);
}

}  // namespace content
