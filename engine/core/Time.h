#pragma once
#include <cstdint>

namespace tiptoe {

/// The clock the game reads. Game time is scaled by `timeScale` (0 is the pause);
/// unscaled time and the frame counter always run.
struct Time {
  double gameTime = 0.0;          ///< s of game time since the application started
  double levelStartTime = 0.0;    ///< game time at which the current scene loaded
  double unscaledTime = 0.0;      ///< s of real (or fixed headless) time since start
  float frameDelta = 0.0f;        ///< s of game time in this frame (scaled)
  float unscaledDelta = 0.0f;     ///< s of real time in this frame
  float physicsStep = 0.02f;      ///< s per physics step
  float timeScale = 1.0f;         ///< 0 pauses game time, physics, sequences and calls
  std::uint64_t frameCount = 0;   ///< frames begun since the application started

  double sinceLevelLoad() const { return gameTime - levelStartTime; }
};

}  // namespace tiptoe
