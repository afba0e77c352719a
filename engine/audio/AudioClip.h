#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Asset.h"

namespace tiptoe {

/// A sound: its length and format, and where its file lies so a playing backend can
/// decode it. The length is what the game waits on, the same with or without a
/// sound device.
class AudioClip : public Asset {
 public:
  static constexpr const char* kAssetKind = "sound";

  AudioClip(double lengthSeconds, int sampleRate, int channels, std::filesystem::path file = {})
      : length_(lengthSeconds), sampleRate_(sampleRate), channels_(channels), file_(std::move(file)) {}

  double length() const { return length_; }  ///< s
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  /// The file the clip came from; empty for a clip made in code.
  const std::filesystem::path& file() const { return file_; }

 private:
  double length_;
  int sampleRate_;
  int channels_;
  std::filesystem::path file_;
};

/// Loads a WAV or OGG (Vorbis) file. Throws std::runtime_error naming the file and
/// what is wrong with it (missing, unreadable, not a sound, corrupt, empty). The
/// asset path is the file's; an asset library may set its own with setPath.
///
/// A level opens dozens of sounds, so an Ogg Vorbis file whose pages are all whole and
/// intact is measured from its pages alone (its samples are decoded when it plays);
/// any other is decoded in full here, so a damaged file is refused at load.
std::shared_ptr<AudioClip> loadAudioClip(const std::filesystem::path& file);
/// The same, always decoding every sample of an Ogg Vorbis file to measure it.
std::shared_ptr<AudioClip> decodeAudioClip(const std::filesystem::path& file);

}  // namespace tiptoe
