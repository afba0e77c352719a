// A two-floor house of about 2,000 colliders: walls with door gaps, stairs, and
// furniture, as the levels have; casts, agents and the navigation build in it.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavigationModule.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PrimitiveColliders.h"

namespace tiptoe {
namespace {

constexpr float kWidth = 30.0f, kDepth = 20.0f, kStorey = 3.0f;

// The registry is declared before the world that points to it, so it is built first and destroyed
// last.
struct House {
  TypeRegistry types;
  World world{&types};
  PhysicsModule physics;
  NavigationModule nav;
  // A fixed seed repeats the same furniture. The benchmarks draw on from this one sequence, so
  // their points depend on what ran before them.
  Random rng{7};
  // Numbers the part names and ends at 2102: 1043 on the ground floor, 1044 on the upper one,
  // whose slab is in two pieces, and 15 steps.
  int colliders = 0;

  House() {
    registerPhysicsTypes(types);
    registerNavTypes(types);
    const Json project = Json::object();
    physics.install(world, ModuleContext{project, {}, true});
    nav.install(world, ModuleContext{project, {}, true});
    for (int storey = 0; storey < 2; ++storey) buildStorey(float(storey) * kStorey);
    // Stairs along the north wall from the ground floor to the upper one.
    for (int i = 0; i < 15; ++i) {
      // Each step is a full block from the ground up. The last one, i = 14, ends at x = 5.5 with
      // its top at 0.2 * 15 = 3.0, level with the upper floor.
      const float x0 = 1.0f + 0.3f * float(i);
      solid({x0, 0, kDepth - 2.0f}, {x0 + 0.3f, 0.2f * float(i + 1), kDepth - 0.2f});
    }
    world.runFrame(1.0 / 60.0);
  }
  ~House() {
    // The objects go while both modules are still installed; the modules then leave in the reverse
    // order of their installation.
    world.clear();
    nav.uninstall(world);
    physics.uninstall(world);
  }

  // Takes two opposite corners and turns them into a centre and a size. The collider is returned
  // so that the caller can change it further, as the door volumes do.
  BoxCollider& solid(Vec3 min, Vec3 max, bool walkable = true) {
    Object& o = world.create("Part" + std::to_string(colliders++));
    o.setPosition((min + max) * 0.5f);
    auto& c = o.addComponent<BoxCollider>();
    c.size = max - min;
    c.walkable = walkable;
    return c;
  }

  void buildStorey(float y) {
    const float top = y + kStorey;
    // The upper floor leaves the stairwell open.
    if (y == 0.0f) {
      solid({0, -0.2f, 0}, {kWidth, 0, kDepth});
    } else {
      // The main slab stops at z = 18 and the strip behind it starts at x = 6, which leaves x 0 to
      // 6, z 18 to 20 open above the steps.
      solid({0, y - 0.2f, 0}, {kWidth, y, kDepth - 2.0f});
      solid({6.0f, y - 0.2f, kDepth - 2.0f}, {kWidth, y, kDepth});
    }
    solid({-0.2f, y, 0}, {0, top, kDepth});
    solid({kWidth, y, 0}, {kWidth + 0.2f, top, kDepth});
    solid({0, y, -0.2f}, {kWidth, top, 0});
    solid({0, y, kDepth}, {kWidth, top, kDepth + 0.2f});
    // Rooms of 6 x 5 m: interior walls with a 1.2 m door gap each, a door volume in it.
    for (int i = 1; i < 5; ++i) {
      const float x = 6.0f * float(i);
      for (int j = 0; j < 4; ++j) {
        const float z0 = 5.0f * float(j), z1 = z0 + 5.0f;
        // Each 5 m stretch is walled from 0 to 1.9 and from 3.1 to 5, so the gap sits in its
        // middle.
        solid({x - 0.1f, y, z0}, {x + 0.1f, top, z0 + 1.9f});
        solid({x - 0.1f, y, z0 + 3.1f}, {x + 0.1f, top, z1});
        // The volume fills the gap as a trigger: rays that ignore triggers pass through the
        // doorway, the others can hit it. It is marked not walkable, unlike the walls.
        solid({x - 0.1f, y, z0 + 1.9f}, {x + 0.1f, top, z0 + 3.1f}, false).isTrigger = true;
      }
    }
    for (int j = 1; j < 4; ++j) {
      const float z = 5.0f * float(j);
      for (int i = 0; i < 5; ++i) {
        const float x0 = 6.0f * float(i), x1 = x0 + 6.0f;
        // The same 1.2 m gap, centred in a 6 m stretch (2.4 to 3.6), but without a door volume.
        solid({x0, y, z - 0.1f}, {x0 + 2.4f, top, z + 0.1f});
        solid({x0 + 3.6f, y, z - 0.1f}, {x1, top, z + 0.1f});
      }
    }
    // Furniture: small boxes along the room walls, clear of the doors.
    for (int room = 0; room < 20; ++room) {
      // Rooms count along x first: room 7 is column 2, row 1, so its corner is at x = 12, z = 5.
      const float x0 = 6.0f * float(room % 5), z0 = 5.0f * float(room / 5);
      for (int k = 0; k < 48; ++k) {
        // Eight places 0.68 m apart on each of two walls make 16 places for 48 boxes, so three
        // boxes share a place and differ in height alone. The last place ends at 0.5 + 4.76 + 0.5
        // = 5.76, inside the 6 m room.
        const float fx = x0 + 0.5f + float(k % 8) * 0.68f, fz = z0 + (k < 24 ? 0.4f : 4.3f);
        const float h = rng.range(0.3f, 1.2f);
        solid({fx, y, fz}, {fx + 0.5f, y + h, fz + 0.3f});
      }
    }
  }

  /// A point in a room at eye height on either floor.
  Vec3 roomPoint(float height) {
    const float floorY = rng.range(0.0f, 1.0f) < 0.5f ? 0.0f : kStorey;
    return {rng.range(0.8f, kWidth - 0.8f), floorY + height, rng.range(1.0f, kDepth - 1.0f)};
  }
};

// Built on the first call and shared by all benchmarks here, so whatever one of them adds must be
// taken out again.
House& house() {
  static House h;
  return h;
}

void BM_RayCasts1000(benchmark::State& state) {
  House& h = house();
  PhysicsWorld& physics = *h.physics.physics();
  // The rays are drawn before the timed loop, which keeps the random numbers out of the result.
  // One iteration casts all 1000, so a reading of 500 us means 500 ns per cast.
  std::vector<std::pair<Vec3, Vec3>> rays;
  for (int i = 0; i < 1000; ++i) {
    const Vec3 from = h.roomPoint(1.6f);
    const float a = h.rng.range(0.0f, 6.2831f);
    rays.push_back({from, {std::sin(a), h.rng.range(-0.2f, 0.2f), std::cos(a)}});
  }
  int hits = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < rays.size(); ++i) {
      // Half like the sight ray (30 m, triggers ignored), half like the view ray.
      const bool sight = i % 2 == 0;
      auto hit = physics.raycast(rays[i].first, rays[i].second, sight ? 30.0f : 2.8f, kAllLayers,
                                 sight ? TriggerHits::Ignore : TriggerHits::Hit);
      hits += hit ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.counters["colliders"] = double(physics.colliderCount());
}
BENCHMARK(BM_RayCasts1000)->Unit(benchmark::kMicrosecond);

void BM_NavMeshBuildTwoFloorHouse(benchmark::State& state) {
  House& h = house();
  const NavBuildSettings settings = h.nav.service()->settings();
  int polys = 0;
  for (auto _ : state) {
    NavBuildResult r = buildNavMesh(collectNavGeometry(h.world), settings);
    // SkipWithError does not leave the loop body, so the next line still has to cope with a null
    // mesh.
    if (!r.mesh) state.SkipWithError(r.error.c_str());
    polys = r.mesh ? r.mesh->polygonCount() : 0;
  }
  state.counters["polygons"] = polys;
}
BENCHMARK(BM_NavMeshBuildTwoFloorHouse)->Unit(benchmark::kMillisecond);

void BM_Agents100Frame(benchmark::State& state) {
  House& h = house();
  NavigationService& nav = *h.nav.service();
  // The benchmark function can be called several times with the same house; a mesh from an earlier
  // call is reused.
  if (!nav.mesh() && !nav.rebuild(h.world)) {
    state.SkipWithError("no navigation mesh");
    return;
  }
  std::vector<NavAgent*> agents;
  for (int i = 0; i < 100; ++i) {
    Object& o = h.world.create("Agent" + std::to_string(i));
    o.setPosition(h.roomPoint(0.0f));
    auto& a = o.addComponent<NavAgent>();
    a.radius = 0.35f;
    a.speed = 2.0f;
    a.setDestination(h.roomPoint(0.0f));
    agents.push_back(&a);
  }
  for (auto _ : state) {
    // The guards' pattern: a destination every frame, new only on arrival.
    for (NavAgent* a : agents) {
      a->setDestination(a->destination());
      if (a->hasDestination() && a->remainingDistance() < 0.5f) a->setDestination(h.roomPoint(0.0f));
    }
    // Steps the navigation alone, not the whole world, so the time holds the agents' work and the
    // destination calls above.
    nav.update(1.0f / 60.0f);
  }
  // Agents still faster than 0.1 m/s after the last frame, a check that the run measured walking
  // and not standing.
  int moving = 0;
  for (NavAgent* a : agents) moving += glm::length(a->velocity()) > 0.1f ? 1 : 0;
  state.counters["moving"] = moving;
  // Without this a repeated call would add another 100 agents to the shared world.
  for (NavAgent* a : agents) h.world.destroy(a->object());
  h.world.processDestroys();
}
BENCHMARK(BM_Agents100Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tiptoe

BENCHMARK_MAIN();
