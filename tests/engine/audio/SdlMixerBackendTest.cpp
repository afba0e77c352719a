#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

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

// Clips decoded ahead on the backend's thread play from that decode; a file that does
// not decode ahead is reported once, when it is played, and stays silent.
TEST(SdlMixerBackendTest, ClipsDecodedAheadPlayAndABrokenOneIsReportedWhenPlayed) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Log log;
  LogCapture lines(log);
  TempDir dir;
  writeWav(dir.path() / "tone.wav", 0.5);
  std::shared_ptr<const AudioClip> clip = loadAudioClip(dir.path() / "tone.wav");
  auto gone = std::make_shared<AudioClip>(1.0, 44100, 2, dir.path() / "gone.wav");
  {
    SdlMixerBackend backend(log);
    backend.decodeAhead(clip);
    backend.decodeAhead(clip);  // asked twice: decoded once
    backend.decodeAhead(gone);
    for (int i = 0; i < 2000 && !backend.decodedAhead(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(backend.decodedAhead());
    EXPECT_NE(backend.start(clip, 1.0f, false, 0.0), 0u);
    EXPECT_TRUE(lines.lines().empty());
    EXPECT_EQ(backend.start(gone, 1.0f, false, 0.0), 0u);
    ASSERT_EQ(lines.lines().size(), 1u);
    EXPECT_NE(lines.lines()[0].find("audio: cannot decode"), std::string::npos) << lines.lines()[0];
    // Left undecided at the end: the backend lets go of it cleanly.
    writeWav(dir.path() / "late.wav", 0.5);
    backend.decodeAhead(loadAudioClip(dir.path() / "late.wav"));
  }
}

}  // namespace
}  // namespace tiptoe::test
