#include "engine/audio/audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/audio/mixer_library.h"
#include "engine/audio/mpeg_audio_length.h"
#include "engine/core/resources.h"
#include "engine/files/resource_files.h"
#include "engine/tasks/thread_priority.h"
#include "engine/trace/log.h"
#include "engine/trace/trace.h"

namespace engine {

namespace {

// The mixer's calls, once its library is loaded: everything but opening the device runs after that.
const MixerCalls& mix() {
    return *mixerCalls();
}

constexpr int kSampleRate = 44100;
constexpr int kChunkSamples = 1024;

// Effects are decoded whole, ahead on a worker or in the frame that plays them first, and kept, so
// their files have limits: the game's are at most 32 KB and 2.7 s long (the victory jingle). Ten
// seconds decode in some 25 ms.
constexpr std::uintmax_t kLargestEffectBytes = 1u << 20;
constexpr int kLongestEffectSeconds = 10;

// Seconds of sound in decoded bytes, in the format the mixer plays.
double secondsOf(std::uint32_t bytes) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (mix().QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0) return 0.0;
    return static_cast<double>(bytes) /
           (static_cast<double>(rate) * channels * (SDL_AUDIO_BITSIZE(format) / 8));
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

std::string tooLong(double seconds) {
    return "lasts " + secondsText(seconds) + " s, over the limit of " +
           std::to_string(kLongestEffectSeconds) + " s for effects";
}

// The length of a sound that is no mp3, read as music reads it (from the header, decoding
// nothing); the kind of sound is told by its bytes, as the effect decoder tells it, not by its
// name. Nothing when the music decoders cannot tell.
std::optional<double> headerSeconds(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Music* music = file ? mix().LoadMUS_RW(file, 1) : nullptr;
    if (!music) return std::nullopt;
    const double seconds = mix().MusicDuration(music);
    mix().FreeMusic(music);
    return seconds;
}

// Why the effect file must not be decoded: over the size limit, or a sound longer than the limit.
// An mp3's length is counted from its frames; another kind's is read from its header. Nothing
// when it may be, or when its length cannot be told before decoding (the decoded sound is held to
// the limit then).
std::optional<std::string> effectProblem(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kLargestEffectBytes) {
        return overLimitText(size, kLargestEffectBytes) + " for effects";
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() > kLargestEffectBytes)
        return overLimitText(bytes.size(), kLargestEffectBytes) + " for effects";
    if (const MpegAudioLength mpeg = mpegAudioLength(bytes); mpeg.isMpegAudio) {
        if (mpeg.freeFormat) return "is free-format mp3, whose length cannot be told before decoding it";
        if (mpeg.seconds > kLongestEffectSeconds) return tooLong(mpeg.seconds);
        return std::nullopt;
    }
    if (const std::optional<double> seconds = headerSeconds(path);
        seconds && *seconds > kLongestEffectSeconds)
        return tooLong(*seconds);
    return std::nullopt;
}

float unitClamped(float value) {
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

int mixerVolume(float unit) {
    return static_cast<int>(std::lround(unitClamped(unit) * MIX_MAX_VOLUME));
}

void traceMusic(std::string_view op, std::string_view file, float volume) {
    trace("music", {{"op", op}, {"file", file}, {"volume", volume}});
}

void traceEffect(std::string_view op, std::string_view file, unsigned id, float volume) {
    trace("effect", {{"op", op}, {"file", file}, {"id", id}, {"volume", volume}});
}

}  // namespace

void AudioEngine::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    mix().FreeChunk(chunk);
}
void AudioEngine::MusicDeleter::operator()(_Mix_Music* track) const {
    mix().FreeMusic(track);
}

AudioEngine::AudioEngine(DeviceOpening opening) {
    if (opening == DeviceOpening::AtOnce) takeUp(openDevice());
}

AudioEngine::~AudioEngine() {
    // A device still opening is waited for, so that it is closed.
    if (opener.valid()) deviceOpen = opener.get().open;
    if (!deviceOpen) return;
    preparing.clear();  // waits for the workers
    mix().HaltChannel(-1);
    mix().HaltMusic();
    effects.clear();
    music.reset();
    mix().CloseAudio();
    mix().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// ---- the device ----

AudioEngine::OpenedDevice AudioEngine::openDevice() {
    OpenedDevice device;
    if (std::string problem; !mixerCalls(&problem)) {
        device.problems.push_back("audio: no mixer (" + problem + "); the game stays silent");
        return device;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        device.problems.push_back(std::string("audio: no audio device (") + SDL_GetError() +
                                  "); the game stays silent");
        return device;
    }
    // mp3 support is built into the mixer; initialising the decoder early reports a missing one once.
    if ((mix().Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        device.problems.push_back(std::string("audio: no mp3 decoder: ") + Mix_GetError());
    if (mix().OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        device.problems.push_back(std::string("audio: cannot open the audio device (") + Mix_GetError() +
                                  "); the game stays silent");
        mix().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return device;
    }
    device.open = true;
    return device;
}

void AudioEngine::openDeviceInBackground() {
    if (deviceSettled || opener.valid()) return;
    opener = std::async(std::launch::async, [] {
        OpenedDevice device = openDevice();
        // SDL keeps data for each thread (its error text) until the thread tells it to let go,
        // unless it made the thread.
        SDL_TLSCleanup();
        return device;
    });
}

void AudioEngine::takeUpOpenedDevice() {
    if (opener.valid() && opener.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        takeUp(opener.get());
}

void AudioEngine::waitForDevice() {
    if (deviceSettled) return;
    takeUp(opener.valid() ? opener.get() : openDevice());
}

void AudioEngine::takeUp(const OpenedDevice& device) {
    for (const std::string& line : device.problems) logText(line);
    deviceSettled = true;
    deviceOpen = device.open;
    const std::optional<bool> loop = std::exchange(pendingMusicLoop, std::nullopt);
    if (!deviceOpen) {
        musicFile.clear();
        return;
    }
    channels.resize(static_cast<std::size_t>(mix().AllocateChannels(kInitialChannels)));
    mix().VolumeMusic(mixerVolume(musicVolume));
    if (loop) startMusic(std::exchange(musicFile, {}), *loop);
}

// ---- music ----

void AudioEngine::playBackgroundMusic(std::string_view file, bool loop) {
    const std::string name(file);
    traceMusic("play", name, musicVolume);
    if (deviceOpen) {
        startMusic(name, loop);
    } else if (!deviceSettled) {
        musicFile = name;
        pendingMusicLoop = loop;
    }
}

void AudioEngine::startMusic(const std::string& name, bool loop) {
    mix().HaltMusic();
    if (!music || musicFile != name) {
        music.reset();
        musicFile.clear();
        const std::optional<std::string> path = resolveResource(name);
        if (!path) {
            if (firstFailure(name)) logText("audio: cannot find music " + name);
            return;
        }
        {
            const std::lock_guard lock(loaders);
            music.reset(mix().LoadMUS(path->c_str()));
        }
        if (!music) {
            if (firstFailure(name)) logText("audio: cannot decode music " + name + ": " + Mix_GetError());
            return;
        }
        musicFile = name;
    }
    mix().VolumeMusic(mixerVolume(musicVolume));
    if (mix().PlayMusic(music.get(), loop ? -1 : 0) != 0)
        logText("audio: cannot play music " + name + ": " + Mix_GetError());
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    traceMusic("stop", musicFile, musicVolume);
    pendingMusicLoop.reset();
    if (deviceOpen) mix().HaltMusic();
    if (releaseData) {
        music.reset();
        musicFile.clear();
    }
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume = unitClamped(volume);
    traceMusic("volume", musicFile, musicVolume);
    if (deviceOpen) mix().VolumeMusic(mixerVolume(musicVolume));
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    return deviceOpen ? mix().PlayingMusic() != 0 : pendingMusicLoop.has_value();
}

// ---- effects ----

unsigned AudioEngine::playEffect(std::string_view file, float /*pitch*/, float pan, float gain) {
    // An effect plays when it is asked for, or never: it waits for the device.
    waitForDevice();
    const std::string name(file);
    unsigned id = 0;
    if (Mix_Chunk* chunk = deviceOpen ? loadEffect(name) : nullptr) {
        const int channel = freeChannel();
        Channel& slot = channels[static_cast<std::size_t>(channel)];
        slot = Channel{nextEffectId(), unitClamped(gain), name};
        applyChannelVolume(channel);
        // Full volume on both sides at the centre; towards one side the other side fades out.
        const float side = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
        const auto left = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f - side)));
        const auto right = static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, 1.0f + side)));
        mix().SetPanning(channel, left, right);
        if (mix().PlayChannel(channel, chunk, 0) == channel) {
            id = slot.effectId;
        } else {
            logText("audio: cannot play effect " + name + ": " + Mix_GetError());
            slot = Channel{};
        }
    }
    traceEffect("play", name, id, effectsVolume * unitClamped(gain));
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    const std::optional<int> record = recordOf(id);
    traceEffect("stop", record ? channels[static_cast<std::size_t>(*record)].file : std::string(), id,
                effectsVolume);
    if (!record) return;
    if (mix().Playing(*record) != 0) mix().HaltChannel(*record);
    channels[static_cast<std::size_t>(*record)] = Channel{};
}

void AudioEngine::stopAllEffects() {
    traceEffect("stop", {}, 0, effectsVolume);
    if (!deviceOpen) return;
    mix().HaltChannel(-1);
    std::fill(channels.begin(), channels.end(), Channel{});
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume = unitClamped(volume);
    traceEffect("volume", {}, 0, effectsVolume);
    for (std::size_t channel = 0; channel < channels.size(); ++channel) {
        if (channels[channel].effectId != 0) applyChannelVolume(static_cast<int>(channel));
    }
}

bool AudioEngine::isEffectPlaying(unsigned id) const {
    return channelOf(id).has_value();
}

std::optional<float> AudioEngine::getPlayingEffectVolume(unsigned id) const {
    const std::optional<int> channel = channelOf(id);
    if (!channel) return std::nullopt;
    return static_cast<float>(mix().Volume(*channel, -1)) / MIX_MAX_VOLUME;
}

void AudioEngine::prepareEffects(const std::vector<std::string>& files) {
    if (!deviceOpen) return;
    for (const std::string& file : files) {
        if (effects.contains(file) || failedFiles.contains(file) || preparing.contains(file)) continue;
        const std::optional<std::string> path = resolveResource(file);
        if (!path) continue;  // logged when it is played
        try {
            preparing.emplace(file,
                              std::async(std::launch::async, [file, found = *path, &decoders = loaders] {
                                  yieldToTheMainThread();
                                  Decoded decoded = decodeEffect(file, found, decoders);
                                  // SDL keeps a thread's error text until told that the thread ends.
                                  SDL_TLSCleanup();
                                  return decoded;
                              }));
        } catch (const std::system_error&) {
            return;  // no thread to be had: the effects are decoded when they play
        }
    }
}

AudioEngine::Decoded AudioEngine::decodeEffect(const std::string& file, const std::string& path,
                                               std::mutex& loaders) {
    const std::lock_guard lock(loaders);
    if (const std::optional<std::string> problem = effectProblem(path))
        return {nullptr, "effect " + file + " " + *problem};
    ChunkPtr chunk(mix().LoadWAV(path.c_str()));
    if (!chunk) return {nullptr, "cannot decode effect " + file + ": " + Mix_GetError()};
    // A file whose header understated its length.
    if (const double seconds = secondsOf(chunk->alen); seconds > kLongestEffectSeconds) {
        return {nullptr, "effect " + file + " decodes to " + secondsText(seconds) + " s, over the limit of " +
                             std::to_string(kLongestEffectSeconds) + " s for effects; it is not kept"};
    }
    return {std::move(chunk), {}};
}

Mix_Chunk* AudioEngine::loadEffect(const std::string& file) {
    if (const auto cached = effects.find(file); cached != effects.end()) return cached->second.get();
    if (failedFiles.contains(file)) return nullptr;
    Decoded decoded;
    if (const auto prepared = preparing.find(file); prepared != preparing.end()) {
        decoded = prepared->second.get();
        preparing.erase(prepared);
    } else {
        const std::optional<std::string> path = resolveResource(file);
        if (!path) {
            if (firstFailure(file)) logText("audio: cannot find effect " + file);
            return nullptr;
        }
        decoded = decodeEffect(file, *path, loaders);
    }
    if (!decoded.chunk) {
        if (firstFailure(file)) logText("audio: " + decoded.problem);
        return nullptr;
    }
    decodedEffectBytes += decoded.chunk->alen;
    return effects.emplace(file, std::move(decoded.chunk)).first->second.get();
}

int AudioEngine::freeChannel() {
    const int channel = mix().GroupAvailable(-1);
    if (channel >= 0) return channel;
    // Every channel is busy: double them rather than drop or cut an effect.
    const int busy = static_cast<int>(channels.size());
    channels.resize(static_cast<std::size_t>(mix().AllocateChannels(busy * 2)));
    return busy;
}

std::optional<int> AudioEngine::recordOf(unsigned id) const {
    if (id == 0 || !deviceOpen) return std::nullopt;
    const auto found = std::find_if(channels.begin(), channels.end(),
                                    [id](const Channel& channel) { return channel.effectId == id; });
    if (found == channels.end()) return std::nullopt;
    return static_cast<int>(found - channels.begin());
}

std::optional<int> AudioEngine::channelOf(unsigned id) const {
    const std::optional<int> record = recordOf(id);
    // A channel that ran out keeps its record until it is used again.
    if (!record || mix().Playing(*record) == 0) return std::nullopt;
    return record;
}

void AudioEngine::applyChannelVolume(int channel) const {
    mix().Volume(channel, mixerVolume(effectsVolume * channels[static_cast<std::size_t>(channel)].gain));
}

unsigned AudioEngine::nextEffectId() {
    ++lastEffectId;
    if (lastEffectId == 0) ++lastEffectId;  // 0 means "nothing plays"
    return lastEffectId;
}

bool AudioEngine::firstFailure(const std::string& file) {
    return failedFiles.insert(file).second;
}

namespace {

std::unique_ptr<AudioEngine>& sharedAudioSlot() {
    static std::unique_ptr<AudioEngine> audio;
    return audio;
}

}  // namespace

AudioEngine& audioEngine() {
    auto& audio = sharedAudioSlot();
    if (!audio) audio = std::make_unique<AudioEngine>();
    return *audio;
}

void endAudio() {
    sharedAudioSlot().reset();
}

void deferAudioDevice() {
    auto& audio = sharedAudioSlot();
    if (!audio) audio = std::make_unique<AudioEngine>(AudioEngine::DeviceOpening::WhenAsked);
}

void openAudioInBackground() {
    if (auto& audio = sharedAudioSlot()) audio->openDeviceInBackground();
}

void takeUpOpenedAudio() {
    if (auto& audio = sharedAudioSlot()) audio->takeUpOpenedDevice();
}

bool isAudioOpening() {
    const auto& audio = sharedAudioSlot();
    return audio && audio->isDeviceOpening();
}

}  // namespace engine
