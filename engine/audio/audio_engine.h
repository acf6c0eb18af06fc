#pragma once

#include <cstddef>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct _Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's own name for Mix_Music
struct Mix_Chunk;

namespace engine {

// Background music and sound effects on SDL2_mixer (mp3 and wav).
//
// One music track plays at a time; effects each get a mixing channel of their own, and more
// channels are made when all are busy, so no effect is dropped. Decoded effects stay cached; an
// effect file over 1 MB or 10 s is refused. An effect is decoded when it first plays, unless a
// screen named it ahead (prepareEffects): then a worker thread decodes it while frames go on, and
// the play takes what the worker made, waiting for it only if it is not done yet.
// A file that is missing or cannot be decoded plays nothing and logs one line (once per file).
// Pitch is accepted but not applied: the desktop mixer cannot shift pitch, and the game only
// ever asks for 1.0.
//
// Opening the device can take a tenth of a second or more (without a sound card, the sound
// system's probing alone does), so a window opens it after its first frame, on a worker thread:
// music asked for before the device is open starts as soon as it is taken up, and an effect asked
// for then waits for the device, so no sound is lost.
class AudioEngine {
  public:
    // When the device opens: in the constructor, or only when asked (openDeviceInBackground(), or
    // the first effect, which waits for it).
    enum class DeviceOpening { AtOnce, WhenAsked };

    // Opens the audio device, or leaves it to be opened when asked. Without one the engine stays
    // silent (one log line) and every effect returns id 0.
    explicit AudioEngine(DeviceOpening opening = DeviceOpening::AtOnce);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Starts opening the device on a worker thread, unless it is open, known absent or opening.
    void openDeviceInBackground();
    // Takes up the device once the worker has opened it, waiting for nothing: the music asked for
    // meanwhile starts. The window loop calls it at every turn.
    void takeUpOpenedDevice();
    // Waits until the device is open or known absent and takes it up; opens it here when nobody
    // asked yet.
    void waitForDevice();
    // The worker is opening the device, or has opened it and it is not taken up yet.
    bool isDeviceOpening() const { return opener.valid(); }
    // Whether the device is open or known absent.
    bool isDeviceSettled() const { return deviceSettled; }

    // Stops what plays and starts the file from its beginning; before the device is open, the
    // file starts when the device is taken up.
    void playBackgroundMusic(std::string_view file, bool loop = true);
    // Stops the music; its decoded data is kept for the next play of the same file unless released.
    void stopBackgroundMusic(bool releaseData = false);
    // 0 to 1; applies to the music playing now and to music started later.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume; }
    // Before the device is open: whether music was asked for and is to start with it.
    bool isBackgroundMusicPlaying() const;

    // Plays the effect once and returns its id (never 0), or 0 when nothing plays. Pan runs from
    // -1 (left) to 1 (right); gain from 0 to 1 scales the effects volume for this effect.
    unsigned playEffect(std::string_view file, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    // Stops the effect if it still plays; an old or unknown id does nothing.
    void stopEffect(unsigned id);
    void stopAllEffects();
    // 0 to 1; applies to the effects playing now and to effects started later.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume; }

    // Decodes on a worker thread the effects not decoded yet, so that their first play does not
    // decode them in its frame. What cannot be decoded is logged when it is played, as without.
    void prepareEffects(const std::vector<std::string>& files);

    bool isEffectPlaying(unsigned id) const;
    // The volume the mixer plays the effect at now (0 to 1), or nothing when it no longer plays.
    std::optional<float> getPlayingEffectVolume(unsigned id) const;
    int getChannelCount() const { return static_cast<int>(channels.size()); }
    bool hasDevice() const { return deviceOpen; }
    // What the effects decoded so far hold in memory.
    std::size_t getDecodedEffectBytes() const { return decodedEffectBytes; }

    static constexpr int kInitialChannels = 32;

  private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(_Mix_Music* track) const;
    };
    using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    using MusicPtr = std::unique_ptr<_Mix_Music, MusicDeleter>;

    // What plays on one mixing channel.
    struct Channel {
        unsigned effectId = 0;
        float gain = 1.0f;
        std::string file;
    };

    // What opening the device came to, with the lines to log (the worker logs nothing itself).
    struct OpenedDevice {
        bool open = false;
        std::vector<std::string> problems;
    };
    static OpenedDevice openDevice();
    void takeUp(const OpenedDevice& device);
    // Plays the file on the open device, from its beginning.
    void startMusic(const std::string& name, bool loop);
    // An effect decoded, or why it is not.
    struct Decoded {
        ChunkPtr chunk;
        std::string problem;  // the log line's end when there is no chunk
    };
    // Runs on the workers of prepareEffects too: it touches nothing of the engine but the lock.
    static Decoded decodeEffect(const std::string& file, const std::string& path, std::mutex& loaders);

    Mix_Chunk* loadEffect(const std::string& file);
    int freeChannel();
    // The channel that holds the effect's record (playing or run out), and the one it plays on.
    std::optional<int> recordOf(unsigned id) const;
    std::optional<int> channelOf(unsigned id) const;
    void applyChannelVolume(int channel) const;
    unsigned nextEffectId();
    // True the first time a file fails, so each bad file is reported once.
    bool firstFailure(const std::string& file);

    bool deviceOpen = false;
    bool deviceSettled = false;
    std::future<OpenedDevice> opener;  // the worker opening the device
    // Music asked for before the device was open (musicFile names it): whether it loops.
    std::optional<bool> pendingMusicLoop;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    MusicPtr music;
    std::string musicFile;
    std::unordered_map<std::string, ChunkPtr> effects;
    // The mixer's loaders (music and effects) share its decoders' state: one file is read at a
    // time, whichever thread reads it; two at once now and then read an mp3 as no known format.
    // Declared before the workers that lock it, so that it outlives them.
    std::mutex loaders;
    // Effects being decoded ahead, each on a worker of its own; waited for before the device closes.
    std::unordered_map<std::string, std::future<Decoded>> preparing;
    std::unordered_set<std::string> failedFiles;
    std::vector<Channel> channels;
    unsigned lastEffectId = 0;
    std::size_t decodedEffectBytes = 0;
};

// The engine's audio, opened on first use.
AudioEngine& audioEngine();
// Makes the engine's audio now, unless it exists, with its device opened only when asked.
void deferAudioDevice();
// The shared audio's openDeviceInBackground(), takeUpOpenedDevice() and isDeviceOpening(); no
// shared audio is made for them.
void openAudioInBackground();
void takeUpOpenedAudio();
bool isAudioOpening();
// Closes the shared audio (before SDL itself is shut down); the next audioEngine() opens it again.
void endAudio();

}  // namespace engine
