#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#ifdef TIPTOE_HAS_ALSA
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace tiptoe {

namespace {
constexpr int kFirstChannels = 32;

#ifdef TIPTOE_HAS_ALSA
// alsa-lib writes its own lines to the terminal for every device it fails to open;
// the failure reaches us through SDL anyway and the game says it once.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

constexpr int kMixRate = 22050;
constexpr int kMixChannels = 1;

bool openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // The mix in the format every sound of the game is made in (mono, 22.05 kHz, none
  // panned), held to it whatever the device prefers: SDL_mixer keeps each loaded sound
  // decoded in the mix's format, and at 44.1 kHz stereo that is four times the sound.
  // SDL converts the finished mix for the device. 512 frames keep the 23 ms latency.
  if (Mix_OpenAudioDevice(kMixRate, MIX_DEFAULT_FORMAT, kMixChannels, 512, nullptr, 0) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}
}  // namespace

SdlMixerBackend::SdlMixerBackend(Log& log) : log_(log) {
#ifdef TIPTOE_HAS_ALSA
  snd_lib_error_set_handler(quietAlsa);
#endif
  if (!openDevice()) {
    silent_ = true;
    log_.write(std::string("audio: no sound device (") + SDL_GetError() + "); playing on the silent dummy driver");
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!openDevice()) throw std::runtime_error(std::string("audio: cannot open even the dummy driver: ") + SDL_GetError());
  }
  const char* d = SDL_GetCurrentAudioDriver();
  driver_ = d ? d : "?";
  channelVoice_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
  decoder_ = std::thread([this] { decodeJobs(); });
}

SdlMixerBackend::~SdlMixerBackend() {
  {
    std::lock_guard<std::mutex> lock(jobsMutex_);
    for (Job& j : jobs_) j.done.set_value({});
    jobs_.clear();
    stopping_ = true;
  }
  jobsWake_.notify_all();
  decoder_.join();
  for (auto& [key, a] : ahead_) {
    if (Mix_Chunk* chunk = a.done.get().chunk) Mix_FreeChunk(chunk);
  }
  Mix_HaltChannel(-1);
  for (auto& [key, c] : chunks_) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// SDL_mixer decodes a whole clip when it loads it (a level's music is tens of
// milliseconds of Vorbis), so clips the game is about to play are decoded here, one
// after another, while the game goes on.
void SdlMixerBackend::decodeJobs() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(jobsMutex_);
      jobsWake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) {
        // SDL keeps a failed decode's error in storage of this thread, which is not one of
        // its own, so it is freed here.
        SDL_TLSCleanup();
        return;
      }
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Decoded d;
    d.chunk = Mix_LoadWAV(job.file.string().c_str());
    if (!d.chunk) d.error = Mix_GetError();  // SDL keeps its error per thread
    job.done.set_value(std::move(d));
  }
}

void SdlMixerBackend::decodeAhead(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip || clip->file().empty()) return;
  if (auto it = chunks_.find(clip.get()); it != chunks_.end() && it->second.clip.lock() == clip) return;
  if (auto it = ahead_.find(clip.get()); it != ahead_.end() && it->second.clip.lock() == clip) return;
  Job job{clip->file(), {}};
  Ahead ahead{clip, job.done.get_future()};
  if (auto it = ahead_.find(clip.get()); it != ahead_.end()) {
    // A new clip at the address of a freed one.
    if (Mix_Chunk* stale = it->second.done.get().chunk) Mix_FreeChunk(stale);
    ahead_.erase(it);
  }
  ahead_.emplace(clip.get(), std::move(ahead));
  {
    std::lock_guard<std::mutex> lock(jobsMutex_);
    jobs_.push_back(std::move(job));
  }
  jobsWake_.notify_one();
}

bool SdlMixerBackend::decodedAhead() const {
  for (const auto& [key, a] : ahead_) {
    if (a.done.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  }
  return true;
}

Mix_Chunk* SdlMixerBackend::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = chunks_.find(clip.get());
  if (it != chunks_.end()) {
    if (it->second.clip.lock() == clip) return it->second.chunk;
    // A new clip at the address of a freed one.
    Mix_FreeChunk(it->second.chunk);
    chunks_.erase(it);
  }
  if (clip->file().empty()) return nullptr;
  Decoded d;
  if (auto a = ahead_.find(clip.get()); a != ahead_.end()) {
    d = a->second.done.get();  // waits only if the decoder has not got to it yet
    const bool same = a->second.clip.lock() == clip;
    ahead_.erase(a);
    if (!same) {
      if (d.chunk) Mix_FreeChunk(d.chunk);
      d = {};
    }
  }
  if (!d.chunk && d.error.empty()) {
    d.chunk = Mix_LoadWAV(clip->file().string().c_str());
    if (!d.chunk) d.error = Mix_GetError();
  }
  if (!d.chunk) {
    log_.write("audio: cannot decode " + clip->file().string() + " (" + d.error + "); it stays silent");
    return nullptr;
  }
  chunks_[clip.get()] = {clip, d.chunk};
  return d.chunk;
}

VoiceId SdlMixerBackend::start(const std::shared_ptr<const AudioClip>& clip, float gain, bool loop, double) {
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0) {
    channelVoice_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2)), 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;
  }
  Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
  const VoiceId id = next_++;
  channelVoice_[static_cast<std::size_t>(channel)] = id;
  return id;
}

int SdlMixerBackend::channelOf(VoiceId voice) const {
  const auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void SdlMixerBackend::stop(VoiceId voice) {
  const int channel = channelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

void SdlMixerBackend::setGain(VoiceId voice, float gain) {
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

void SdlMixerBackend::update(double) {}

void SdlMixerBackend::setPaused(bool paused) {
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

}  // namespace tiptoe
