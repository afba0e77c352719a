/*
 * Links a component to its object and, through it, to the world's services. Enabling, sequences
 * and scheduled operations are checked here and then handed to the world, which carries them out.
 * world() needs an attached object, so setEnabled and startSequence test the pointer first.
 */
#include "engine/core/Component.h"

#include "engine/core/MetaError.h"
#include "engine/core/Object.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"

namespace tiptoe {

Component::~Component() {
  // The block is shared and may outlive the component; clearing the pointer lets its holders see
  // null instead of a dangling address.
  if (life_) life_->component = nullptr;
}

World& Component::world() const { return object_->world(); }
const Time& Component::time() const { return world().time(); }
Log& Component::log() const { return world().log(); }
Random& Component::random() const { return world().random(); }

std::string_view Component::typeName() const {
  return typeInfo_ ? std::string_view(typeInfo_->name) : std::string_view("(unregistered component)");
}

bool Component::isLive() const {
  return enabled_ && !destroyRequested_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The new flag is already stored, so isLive reflects it later even though the world is not told
  // now.
  if (!object_ || !object_->activeInHierarchy() || destroyRequested_) return;
  if (on) {
    world().enableComponent(*this);
  } else {
    world().disableComponent(*this);
  }
}

std::shared_ptr<LifeBlock> Component::lifeBlock() {
  // Made on first request, so components that nobody asks about pay no allocation.
  if (!life_) {
    life_ = std::make_shared<LifeBlock>();
    life_->object = object_;
    life_->component = this;
  }
  return life_;
}

SequenceHandle Component::startSequence(Sequence sequence) {
  if (!object_ || !object_->activeInHierarchy() || destroyRequested_) {
    // Like a switched-off object's own sequences: nothing runs.
    return {};
  }
  return world().sequences().start(*this, std::move(sequence));
}

void Component::schedule(std::string_view op, double delay, double period) {
  if (!typeInfo_) throw MetaError("cannot schedule \"" + std::string(op) + "\": component type is not registered");
  const OperationInfo& info = typeInfo_->requireOperation(op);
  // Written as a negation so that NaN is refused along with negative values.
  if (!(delay >= 0.0)) {
    throw MetaError("type " + typeInfo_->name + ": negative delay for scheduled \"" + std::string(op) + "\"");
  }
  if (!(period >= 0.0)) {
    throw MetaError("type " + typeInfo_->name + ": negative period for scheduled \"" + std::string(op) + "\"");
  }
  // Comes after the argument checks, so a bad call throws even on a component being destroyed,
  // while a valid one is dropped.
  if (destroyRequested_) return;
  world().scheduled().add(*this, info, delay, period);
}

void Component::cancelScheduled(std::string_view op) { world().scheduled().cancel(*this, op); }

bool Component::isScheduled(std::string_view op) const { return world().scheduled().has(*this, op); }

}  // namespace tiptoe
