// A preference file as the store finds it at start: read, used, written back.
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto folder = tiptoe::fuzz::scratchFolder() / "prefs";
  std::filesystem::remove_all(folder);
  const auto file = tiptoe::fuzz::writeScratch("prefs/preferences.json", tiptoe::fuzz::textOf(data, size));
  tiptoe::Log log;
  tiptoe::PreferenceStore store(file, &log);
  store.setInt("MusicVolume", store.getInt("MusicVolume") + 1);
  store.setFloat("Sensitivity", store.getFloat("Sensitivity"));
  store.flush();
  return 0;
}
