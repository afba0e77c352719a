/*
 * Holds an agent's destination and stop flag and leaves the movement to the world's
 * NavigationService, which it looks up anew on each call. Without a service the setters still
 * record their state, while the queries answer zero or false.
 */
#include "engine/nav/NavAgent.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationService.h"

namespace tiptoe {

NavigationService* NavAgent::service() const { return world().services().find<NavigationService>(); }

void NavAgent::onEnable() {
  if (NavigationService* s = service()) s->addAgent(*this);
}

void NavAgent::onDisable() {
  if (NavigationService* s = service()) s->removeAgent(*this);
}

void NavAgent::setDestination(Vec3 target) {
  if (!isFinite(target)) {
    log().write("navigation: NavAgent on \"" + object().path() + "\" was given a non-finite destination");
    return;
  }
  // The service is handed only the agent, so the new destination must be stored before the call
  // for it to be readable there.
  destination_ = target;
  hasDestination_ = true;
  if (NavigationService* s = service()) s->destinationChanged(*this);
}

Vec3 NavAgent::velocity() const {
  NavigationService* s = service();
  return s ? s->agentVelocity(*this) : Vec3(0.0f);
}

float NavAgent::remainingDistance() const {
  NavigationService* s = service();
  return s ? s->remainingDistance(*this) : 0.0f;
}

void NavAgent::setStopped(bool stopped) {
  // Repeating the current state returns early, so the service hears of real changes only.
  if (stopped_ == stopped) return;
  stopped_ = stopped;
  if (NavigationService* s = service()) s->stoppedChanged(*this);
}

bool NavAgent::warp(Vec3 position) {
  NavigationService* s = service();
  return s && s->warp(*this, position);
}

bool NavAgent::isOnMesh() const {
  NavigationService* s = service();
  return s && s->onMesh(*this);
}

}  // namespace tiptoe
