#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/WavWriter.h"

namespace tiptoe::test {
namespace {

// The dummy driver mixes without a sound card, so this runs on any machine.
TEST(SdlMixerBackendTest, PlaysStopsAndChangesGainOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log log;
  LogCapture lines(log);
  SdlMixerBackend backend(log);
  EXPECT_EQ(backend.driver(), "dummy");
  TempDir dir;
  writeWav(dir.path() / "tone.wav", 0.5);
  std::shared_ptr<const AudioClip> clip = loadAudioClip(dir.path() / "tone.wav");
  std::vector<VoiceId> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(backend.start(clip, 0.5f, true, 0.0));  // more than the first channels
  for (VoiceId v : voices) EXPECT_NE(v, 0u);
  backend.setGain(voices[3], 0.1f);
  for (VoiceId v : voices) backend.stop(v);
  backend.update(0.0);

  auto noFile = std::make_shared<AudioClip>(1.0, 44100, 2);
  EXPECT_EQ(backend.start(noFile, 1.0f, false, 0.0), 0u);
  EXPECT_TRUE(lines.lines().empty());
}

}  // namespace
}  // namespace tiptoe::test
