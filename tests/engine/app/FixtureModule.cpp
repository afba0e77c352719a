/*
 * Turns scripted input into values that a traced run can show. Installing the module creates one
 * sink and offers it under two service types: the general one that takes events, and its own type,
 * through which Counter reads axes. A click changes the counter at once, while an axis value waits
 * in the map until the next update copies it into speed.
 */
#include "tests/engine/app/FixtureModule.h"

#include "engine/core/World.h"

namespace tiptoe::test {

bool FixtureSink::apply(const ScriptedInputEvent& event, std::string& error) {
  switch (event.kind) {
    case ScriptedInputEvent::Kind::Axis:
      axes_[event.name] = event.value;
      return true;
    case ScriptedInputEvent::Kind::Click: {
      // A full path wins over a plain object name. A missing object and an object without a
      // Counter end in the same error below.
      Object* o = world_.findPath(event.name);
      if (!o) o = world_.findObject(event.name);
      Counter* c = o ? o->getComponent<Counter>() : nullptr;
      if (!c) {
        error = "no button on an object \"" + event.name + "\"";
        return false;
      }
      ++c->clicks;
      return true;
    }
    // Other kinds of event are accepted and have no effect here.
    default:
      return true;
  }
}

float FixtureSink::axis(const std::string& name) const {
  auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Counter::update() {
  ++ticks;
  if (auto* sink = world().services().find<FixtureSink>()) speed = sink->axis("Vertical");
  // The small slack absorbs rounding in the summed frame times, which could otherwise delay the
  // switch by a frame. The done flag makes it happen once.
  if (!done && time().sinceLevelLoad() + 1e-6 >= doneAfter) {
    done = true;
    window->setActive(true);
  }
}

void FixtureModule::registerTypes(TypeRegistry& types) {
  registerType<Counter>(types, "Counter", [](TypeBuilder<Counter>& t) {
    t.field("ticks", &Counter::ticks);
    t.field("done", &Counter::done);
    t.field("doneAfter", &Counter::doneAfter);
    t.field("speed", &Counter::speed);
    t.field("clicks", &Counter::clicks);
    // Required, because update uses the window without a null check.
    t.field("window", &Counter::window, FieldFlag::Required);
  });
}

void FixtureModule::install(World& world, const ModuleContext& context) {
  greeting = context.project.value("fixture", Json::object()).value("greeting", "");
  if (provideSink_) {
    sink_ = std::make_unique<FixtureSink>(world);
    world.services().provide<ScriptedInputSink>(sink_.get());
    world.services().provide<FixtureSink>(sink_.get());
  }
}

void FixtureModule::uninstall(World& world) {
  // The services hold plain pointers to the sink, so both entries go before it is freed.
  world.services().remove<ScriptedInputSink>();
  world.services().remove<FixtureSink>();
  sink_.reset();
}

}  // namespace tiptoe::test
