#pragma once
#include <memory>

namespace tiptoe {
class World;
class SimulatedAdNetwork;
class SimulatedMediation;
struct ModuleContext;
}  // namespace tiptoe

namespace tiptoe::game {

struct GameSettings;

/// The two ad networks of a run, provided to the world as AdNetwork and
/// MediationAds. Today both are simulations driven by the settings; a real SDK takes
/// the place of one here and nowhere else.
class AdServices {
 public:
  AdServices(World& world, const ModuleContext& context, const GameSettings& settings);
  ~AdServices();
  AdServices(const AdServices&) = delete;
  AdServices& operator=(const AdServices&) = delete;

 private:
  World& world_;
  std::unique_ptr<SimulatedAdNetwork> primary_;
  std::unique_ptr<SimulatedMediation> mediation_;
};

}  // namespace tiptoe::game
