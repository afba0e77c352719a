/*
 * Checks that sound files load with the right length or a clear error, and that sources start, mix
 * and end their voices on time. The loading tests mostly write small files to a temporary folder
 * and compare what comes back. The playback tests use clips made from a length alone, step a world
 * by sixtieths of a second, and then look at the voices held by the null backend. Nothing is
 * heard, so a voice ends because frames have passed, and the number of frames run after Play
 * decides each result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "tests/engine/audio/WavWriter.h"

namespace tiptoe::test {
namespace {

// Gives the text of the load error. A load that succeeds returns a marker instead, so a search for
// the expected message fails with something readable. Other exception types are not caught and
// fail the test themselves.
std::string errorOf(const std::filesystem::path& file) {
  try {
    loadAudioClip(file);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(AudioClipTest, WavLengthComesFromTheFile) {
  TempDir dir;
  const struct {
    double seconds;
    int rate, channels;
  } cases[] = {{1.5, 22050, 1}, {0.25, 44100, 2}, {3.0, 8000, 1}};
  // Each length is a whole number of samples, such as 1.5 * 22050 = 33075, so it can be compared
  // without a tolerance. The file name is reused, so a length remembered from the previous file
  // would show up as wrong.
  for (const auto& c : cases) {
    const auto file = dir.path() / "tone.wav";
    writeWav(file, c.seconds, c.rate, c.channels);
    const auto clip = loadAudioClip(file);
    EXPECT_DOUBLE_EQ(clip->length(), c.seconds);
    EXPECT_EQ(clip->sampleRate(), c.rate);
    EXPECT_EQ(clip->channels(), c.channels);
  }
}

TEST(AudioClipTest, OggVorbisLengthComesFromTheFile) {
  TempDir dir;
  const auto wav = dir.path() / "tone.wav";
  const auto ogg = dir.path() / "tone.ogg";
  writeWav(wav, 2.0, 44100, 1);
  const std::string cmd = "sox -q '" + wav.string() + "' '" + ogg.string() + "' 2>/dev/null";
  // The file is checked for as well as the exit code, and the test is skipped rather than failed,
  // because encoding depends on a tool outside the project.
  if (std::system(cmd.c_str()) != 0 || !std::filesystem::exists(ogg)) GTEST_SKIP() << "sox cannot write Ogg Vorbis here";
  const auto clip = loadAudioClip(ogg);
  EXPECT_NEAR(clip->length(), 2.0, 1e-3);
  EXPECT_EQ(clip->sampleRate(), 44100);

  // A file cut short after its headers is still caught at load.
  std::ifstream in(ogg, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto cut = dir.path() / "cut.ogg";
  std::ofstream(cut, std::ios::binary).write(bytes.data(), 60);
  EXPECT_NE(errorOf(cut).find("cut.ogg: corrupt Ogg Vorbis data"), std::string::npos) << errorOf(cut);
}

// A load measures our sounds from their pages; that must be the length decoding every
// sample gives, to the sample, or everything that waits on a sound would shift.
TEST(AudioClipTest, ShippedSoundsMeasureFromTheirPagesAsDecodingThemDoes) {
  int sounds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TIPTOE_SOURCE_DIR) / "assets/sounds")) {
    SCOPED_TRACE(entry.path().string());
    const auto measured = loadAudioClip(entry.path());
    const auto decoded = decodeAudioClip(entry.path());
    // Compared exactly on purpose: a tolerance would hide a length that is off by one sample.
    EXPECT_EQ(measured->length(), decoded->length());
    EXPECT_EQ(measured->sampleRate(), decoded->sampleRate());
    EXPECT_EQ(measured->channels(), decoded->channels());
    ++sounds;
  }
  // Without this count, an empty folder would pass with nothing compared.
  EXPECT_GT(sounds, 10);
}

TEST(AudioClipTest, BadFilesAreClearErrorsNamingTheFile) {
  TempDir dir;
  const auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    return dir.path() / name;
  };
  writeWav(dir.path() / "good.wav", 0.5);
  std::ifstream good(dir.path() / "good.wav", std::ios::binary);
  std::string wav((std::istreambuf_iterator<char>(good)), std::istreambuf_iterator<char>());
  std::string badFormat = wav;
  badFormat[20] = 9;  // an unknown encoding tag
  // 193 bytes whose data chunk claims nearly 4 GiB.
  std::string claims = wav.substr(0, 44) + std::string(149, '\x01');
  // Bytes 40 to 43 hold the size of the data chunk, lowest byte first, so these four read as
  // 0xFFFFFF00 = 4294967040. Only 149 bytes follow the 44-byte header. The explicit length 4 is
  // needed because the first byte is zero and would otherwise end the string at once.
  claims.replace(40, 4, std::string("\x00\xff\xff\xff", 4));
  std::string noFormat = wav;
  // Renames the format chunk at offset 12, so the reader meets the sound data without having seen
  // a format.
  noFormat.replace(12, 4, "junk");
  // Sparse, so the 1 GiB costs no disk; it must be refused without being read.
  const auto huge = write("huge.wav", wav);
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);

  // The rows go from no file at all to files that are damaged further in. The garbage file begins
  // with OggS, so it is taken for Ogg and fails as corrupt, whereas the text file matches neither
  // format and gets a different message.
  const struct {
    std::filesystem::path file;
    std::string expected;
  } cases[] = {
      {dir.path() / "missing.wav", "missing.wav: no such file"},
      {write("empty.wav", ""), "empty.wav: empty file"},
      {write("text.ogg", "not a sound at all"), "text.ogg: neither a WAV nor an Ogg Vorbis file"},
      {write("header.wav", wav.substr(0, 30)), "header.wav: corrupt WAV data"},
      {write("format.wav", badFormat), "format.wav: corrupt WAV data"},
      {write("garbage.ogg", "OggS" + std::string(200, '\x01')), "garbage.ogg: corrupt Ogg Vorbis data"},
      {write("claims.wav", claims), "claims.wav: corrupt WAV data (chunk \"data\" claims 4294967040 bytes, the file holds 149"},
      {write("noformat.wav", noFormat), "noformat.wav: corrupt WAV data (the sound data comes before its format)"},
      {huge, "huge.wav: is 1024 MiB; a sound may be at most 16 MiB"},
      // One of our own sounds with a few bytes changed: the old decoder grew past 800 MB on it,
      // then aborted.
      {std::filesystem::path(TIPTOE_SOURCE_DIR) / "tests/engine/audio/data/garbled.ogg", "garbled.ogg: corrupt Ogg Vorbis data"},
  };
  for (const auto& c : cases) {
    const std::string e = errorOf(c.file);
    EXPECT_NE(e.find("sound file "), std::string::npos) << e;
    EXPECT_NE(e.find(c.expected), std::string::npos) << e;
  }
}

/// A world with the audio module (null backend) and a 1.5 s and a 0.5 s clip.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : world(&types()) {
    module.install(world, context());
    longClip = std::make_shared<AudioClip>(1.5, 22050, 1);
    shortClip = std::make_shared<AudioClip>(0.5, 22050, 1);
  }
  // The world is cleared first, so its sources go while the audio module is still installed.
  // Member destruction alone would not do this: module is declared after world and would be
  // destroyed before it.
  ~AudioSourceTest() override {
    world.clear();
    module.uninstall(world);
  }
  // Built once and deliberately never freed, so the registry outlives every world that was given a
  // pointer to it.
  static TypeRegistry& types() {
    static TypeRegistry* r = [] {
      auto* reg = new TypeRegistry;
      registerAudioTypes(*reg);
      return reg;
    }();
    return *r;
  }
  static const ModuleContext& context() {
    static const Json project = Json::object();
    static const ModuleContext ctx{project, {}, true};
    return ctx;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(1.0 / 60.0);
  }
  // The cast is unchecked, so it holds only as long as the module is installed with the null
  // backend.
  NullAudioBackend& backend() { return static_cast<NullAudioBackend&>(module.system()->backend()); }

  World world;
  AudioModule module;
  std::shared_ptr<AudioClip> longClip, shortClip;
};

TEST_F(AudioSourceTest, AClipStopsPlayingAfterItsLengthAlsoWhilePaused) {
  // Scale 0 is a paused game. Both passes expect the same frame counts, so sounds must run on real
  // frame time and not on scaled time.
  for (const float scale : {1.0f, 0.0f}) {
    world.setTimeScale(scale);
    auto& source = world.create("Music").addComponent<AudioSource>();
    frames(1);
    source.setClip(longClip);
    source.Play();
    ASSERT_TRUE(source.isPlaying());
    // The clip lasts 1.5 * 60 = 90 frames. After 89 it must still sound, and the one frame that
    // follows must end it.
    frames(89);  // 1.4833 s
    EXPECT_TRUE(source.isPlaying()) << "time scale " << scale;
    EXPECT_EQ(backend().voices().size(), 1u);
    frames(1);   // 1.5 s
    EXPECT_FALSE(source.isPlaying()) << "time scale " << scale;
    EXPECT_TRUE(backend().voices().empty());
    world.destroy(source.object());
    frames(1);
  }
}

TEST_F(AudioSourceTest, LoudnessIsSourceTimesListener) {
  auto& source = world.create("Door").addComponent<AudioSource>();
  module.system()->setListenerVolume(0.5f);
  source.setVolume(0.5f);
  source.setClip(longClip);
  source.Play();
  ASSERT_NE(backend().find(source.clipVoice()), nullptr);
  // 0.5 from the source times 0.5 from the listener. With the listener at 1.0 the same voice rises
  // to 0.5, but only once a frame has run.
  EXPECT_FLOAT_EQ(backend().find(source.clipVoice())->gain, 0.25f);
  // Later changes reach what is already sounding, at the end of the frame.
  module.system()->setListenerVolume(1.0f);
  frames(1);
  EXPECT_FLOAT_EQ(backend().find(source.clipVoice())->gain, 0.5f);
  source.PlayOneShot(shortClip, 0.5f);
  // The one-shot's own factor joins in: 0.5 * 0.5 * 1.0 = 0.25. The newest voice is last in the
  // list.
  EXPECT_FLOAT_EQ(backend().voices().back().gain, 0.25f);
}

TEST_F(AudioSourceTest, ADifferentClipStopsThePlayingSourceTheSameClipChangesNothing) {
  auto& source = world.create("Sounds").addComponent<AudioSource>();
  source.setClip(longClip);
  source.Play();
  const VoiceId voice = source.clipVoice();
  frames(30);
  source.setClip(longClip);  // asked every frame by the music player
  EXPECT_TRUE(source.isPlaying());
  // The same voice id shows that the clip played on; a stop and restart would also leave isPlaying
  // true.
  EXPECT_EQ(source.clipVoice(), voice);
  source.setClip(shortClip);
  // A new clip does not start by itself, so the caller has to call Play again.
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(backend().voices().empty());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndCountAsPlaying) {
  auto& source = world.create("Player").addComponent<AudioSource>();
  source.setClip(shortClip);
  source.Play();
  source.PlayOneShot(longClip);
  source.PlayOneShot(shortClip);
  EXPECT_EQ(backend().voices().size(), 3u);
  // 31 frames are about 0.517 s, which ends the clip and the short one-shot, both 0.5 s long.
  frames(31);  // past 0.5 s: only the long one-shot is left
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(backend().voices().size(), 1u);
  // Stop silences one-shots as well as the clip; the long one-shot is all that is playing here.
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(backend().voices().empty());
}

TEST_F(AudioSourceTest, LoopingPlaysOnAndSourcesAddedAtRunTimeWork) {
  frames(10);
  Object& window = world.create("Window");
  auto& source = window.addComponent<AudioSource>();  // as a window adds one when it breaks
  source.setLoop(true);
  source.setClip(shortClip);
  source.Play();
  frames(129);  // 2.15 s: four and a bit passes
  EXPECT_TRUE(source.isPlaying());
  ASSERT_EQ(backend().voices().size(), 1u);
  // 129 / 60 = 2.15 s, less four passes of 0.5 s, leaves 0.15 s. The voice wraps around and is not
  // replaced or doubled.
  EXPECT_NEAR(backend().voices()[0].position, 0.15, 1e-6);
  window.setActive(false);  // a disabled source falls silent
  // No frame runs in between, so disabling the object has to stop the voice and drop the source
  // from the system at once.
  EXPECT_TRUE(backend().voices().empty());
  EXPECT_EQ(module.system()->sourceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObject) {
  // The object is left unfinished so that the flag and the clip are set before it wakes. Playback
  // must then begin within finishConstruction, with no Play call and no frame run.
  Object& o = world.createUnfinished("Ambience");
  auto& source = o.addComponent<AudioSource>();
  source.playOnAwake = true;
  source.setClip(longClip);
  world.finishConstruction(o);
  EXPECT_TRUE(source.isPlaying());
}

}  // namespace
}  // namespace tiptoe::test
