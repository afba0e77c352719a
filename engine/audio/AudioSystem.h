#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/WorldSystem.h"

namespace tiptoe {

class AudioSource;
class World;

/// The listener volume and the enabled sources; each frame, after the late updates,
/// it ends the voices that ran out and passes volume changes to the backend.
class AudioSystem : public WorldSystem {
 public:
  AudioSystem(World& world, std::unique_ptr<AudioBackend> backend);
  /// Withdraws itself from the world's services if it is the one provided there.
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The global listener volume, 0..1, scaling every source.
  float listenerVolume() const { return listenerVolume_; }
  void setListenerVolume(float v);

  AudioBackend& backend() { return *backend_; }
  void add(AudioSource& source);
  void remove(AudioSource& source);
  std::size_t sourceCount() const { return sources_.size(); }

  /// What lateUpdate does, at unscaled time `now`.
  void update(double now);
  void lateUpdate(World& world) override;

 private:
  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  float listenerVolume_ = 1.0f;
};

}  // namespace tiptoe
