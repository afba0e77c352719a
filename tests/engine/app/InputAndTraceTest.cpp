// Input scripts and trace names: what they accept, and the line and reason for what
// they do not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/app/InputScript.h"
#include "engine/app/Trace.h"
#include "tests/engine/app/FixtureModule.h"

namespace tiptoe::test {
namespace {

using Kind = ScriptedInputEvent::Kind;

TEST(InputScript, ReadsEveryKindOfLine) {
  const auto script = InputScript::parse(
      "# route\n"
      "\n"
      "0 axis Horizontal -1\n"
      "1.5 axis Vertical 0.25   \n"
      "2.0 click Canvas/Buttons/Pick\n"
      "2.1 down Run Button\n"
      "2.4 up Run Button\n"
      "3 key down Space\r\n"
      "3 key up Space\n",
      "route.txt");
  ASSERT_EQ(script.events.size(), 7u);
  const auto& e = script.events;
  EXPECT_EQ(e[0].event.kind, Kind::Axis);
  EXPECT_EQ(e[0].event.name, "Horizontal");
  EXPECT_EQ(e[0].event.value, -1.0f);
  EXPECT_EQ(e[0].line, 3);
  EXPECT_EQ(e[1].event.time, 1.5);
  // The spaces after 0.25 in the script must not spoil the number.
  EXPECT_EQ(e[1].event.value, 0.25f);
  EXPECT_EQ(e[2].event.kind, Kind::Click);
  EXPECT_EQ(e[2].event.name, "Canvas/Buttons/Pick");
  EXPECT_EQ(e[3].event.kind, Kind::PointerDown);
  // A name runs to the end of the line, so object names may contain spaces.
  EXPECT_EQ(e[3].event.name, "Run Button");
  EXPECT_EQ(e[4].event.kind, Kind::PointerUp);
  EXPECT_EQ(e[5].event.kind, Kind::KeyDown);
  // This line ends in a carriage return as well as a newline; it must not become part of the key
  // name.
  EXPECT_EQ(e[5].event.name, "Space");
  EXPECT_EQ(e[6].event.kind, Kind::KeyUp);
  EXPECT_EQ(e[6].line, 9);
}

TEST(InputScript, RefusesBadLinesNamingTheLine) {
  // The nan row matters because number parsers commonly accept that word, and since it compares
  // false with every time, it would slip past a check for times that go back. Most rows give just
  // the part of the message that sets them apart.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"soon click A", "in.txt line 1: expected a time in seconds, got \"soon\""},
      {"-1 click A", "line 1: expected a time"},
      {"nan click A", "line 1: expected a time"},
      {"1 axis Vertical", "line 1: expected \"axis NAME VALUE\""},
      {"1 axis Vertical fast", "expected \"axis NAME VALUE\""},
      {"1 axis Vertical 1 2", "expected \"axis NAME VALUE\""},
      {"1 click", "expected the name or path of a widget's object after \"click\""},
      {"1 key sideways Space", "expected \"key down KEY\" or \"key up KEY\""},
      {"1 key down", "expected one key name"},
      {"1 key down Spcae", "in.txt line 1: no key is called \"Spcae\""},
      {"1 key up Shfit", "no key is called \"Shfit\""},
      {"1 jump", "unknown event \"jump\""},
      {"2 click A\n1 click B", "in.txt line 2: time 1 goes back before the line above"},
  };
  for (const auto& [text, message] : cases) {
    try {
      InputScript::parse(text, "in.txt");
      ADD_FAILURE() << "accepted: " << text;
    } catch (const InputScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

// A route made of routes: the played script's times count from its line, its path
// from the folder of the script that plays it, and a ring is refused, not followed.
TEST(InputScript, PlaysAnotherScriptFromItsLine) {
  const auto dir = std::filesystem::temp_directory_path() / ("tiptoe-play-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "routes");
  auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; };
  write("routes/walk.txt", "0.5 axis Vertical 1\n2 axis Vertical 0\n");
  // Plays the same script twice, with a path relative to the routes folder both files are in.
  write("routes/twice.txt", "0 play walk.txt\n10 play walk.txt\n12 click Next\n");
  // The played script starts at 1 and its last event is at 2, so it ends at 3, and the click at
  // 2.5 would go back in time.
  write("routes/late.txt", "1 play walk.txt\n2.5 click Next\n");
  write("routes/ring.txt", "1 play ring.txt\n");
  const auto script = InputScript::load((dir / "routes/twice.txt").string());
  std::vector<double> times;
  for (const auto& line : script.events) times.push_back(line.event.time);
  // The two plays give 0 + 0.5, 0 + 2, 10 + 0.5 and 10 + 2. The click at 12 equals the last of
  // these, which is allowed: times may repeat but not go back.
  EXPECT_EQ(times, (std::vector<double>{0.5, 2.0, 10.5, 12.0, 12.0}));
  const std::pair<const char*, const char*> refused[] = {
      {"routes/late.txt", "line 2: time 2.5 goes back"},
      {"routes/ring.txt", "more than 8 deep"},
  };
  // The ring is stopped by the limit on depth, so the test ends with an error instead of recursing
  // without end.
  for (const auto& [file, message] : refused) {
    try {
      InputScript::load((dir / file).string());
      ADD_FAILURE() << "accepted " << file;
    } catch (const InputScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(Trace, NamesMustBeTraceable) {
  TypeRegistry types;
  // Registers the types without installing the module, so Counter can be looked up though there is
  // no world.
  FixtureModule().registerTypes(types);
  // Parsing sees types but no scene, so the objects A and B need not exist. Both field separators,
  // active directly on an object, and a trailing comma are accepted.
  EXPECT_NO_THROW(Trace::parse("A/B/Counter/ticks,A/Counter.clicks,A/B/active,", types));
  // The refused names lack an object before the component, name an unknown type or field, or have
  // an empty part in the path.
  for (const char* bad : {"Counter/ticks", "A/Nope/ticks", "A/Counter/nope", "A//Counter/ticks", "/active"}) {
    EXPECT_THROW(Trace::parse(bad, types), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace tiptoe::test
