/*
 * Feeds argument lists to parseBenchArgs and checks what comes back. One test reads the parsed
 * fields from a full list and the defaults from an empty one; the other runs a table of bad lists
 * and expects std::invalid_argument with a message that tells what was wrong. The second argument
 * is the layout path used when the list names none.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "bench/peer/BenchArgs.h"

namespace tiptoe::peer {
namespace {

TEST(BenchArgs, ReadsEveryParameter) {
  const BenchArgs a = parseBenchArgs({"--guards", "200", "--seed", "7", "--seconds", "10", "--warmup-frames", "0",
                                      "--variant", "agents", "--layout", "x.json", "--profile"},
                                     "default.json");
  EXPECT_EQ(a.guards, 200);
  EXPECT_EQ(a.seed, 7u);
  // Seconds become frames at 60 a second: 10 gives 600.
  EXPECT_EQ(a.frames, 600);
  EXPECT_EQ(a.warmupFrames, 0);
  EXPECT_EQ(a.variant, GuardVariant::Agents);
  EXPECT_EQ(a.layoutPath, "x.json");
  EXPECT_TRUE(a.profile);

  const BenchArgs d = parseBenchArgs({}, "default.json");
  EXPECT_EQ(d.guards, 20);
  EXPECT_EQ(d.seed, 12345u);
  EXPECT_EQ(d.frames, 3600);
  EXPECT_EQ(d.warmupFrames, 60);
  EXPECT_EQ(d.variant, GuardVariant::Mover);
  EXPECT_EQ(d.layoutPath, "default.json");
  EXPECT_EQ(parseBenchArgs({"--frames", "36"}, "d").frames, 36);
}

TEST(BenchArgs, RejectsBadValuesNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // 200 guards pass above and 201 fail here, which fixes the upper bound. The twenty-digit seed
  // does not fit 64 bits either, yet it must be reported as out of range, not as malformed.
  const Case cases[] = {
      {{"--guards", "0"}, "--guards: 0 is out of range (1 .. 200)"},
      {{"--guards", "201"}, "--guards: 201 is out of range (1 .. 200)"},
      {{"--guards", "-5"}, "--guards: -5 is out of range"},
      {{"--guards", "20x"}, "--guards: \"20x\" is not a whole number"},
      {{"--guards", ""}, "--guards: \"\" is not a whole number"},
      {{"--guards"}, "--guards: a value must follow"},
      {{"--seed", "4294967296"}, "--seed: 4294967296 is out of range (0 .. 4294967295)"},
      {{"--seed", "99999999999999999999"}, "--seed: 99999999999999999999 is out of range"},
      {{"--seconds", "0"}, "--seconds: 0 is out of range (1 .. 600)"},
      {{"--frames", "100"}, "--frames: 100 is not a multiple of 6"},
      {{"--frames", "0"}, "--frames: 0 is out of range (6 .. 36000)"},
      {{"--seconds", "5", "--frames", "60"}, "give one of them"},
      {{"--warmup-frames", "3601"}, "--warmup-frames: 3601 is out of range (0 .. 3600)"},
      {{"--variant", "crowd"}, "--variant: \"crowd\" is not a variant"},
      {{"--layout", ""}, "--layout: the path is empty"},
      {{"--guard", "5"}, "unknown argument \"--guard\""},
  };
  for (const Case& c : cases) {
    try {
      parseBenchArgs(c.args, "d.json");
      // Reached only if the call returns; without it an accepted bad list would pass unnoticed.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const std::invalid_argument& e) {
      // A substring match lets an entry leave out part of the text.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace tiptoe::peer
