// The headless host end to end, in process: traced runs, scripted input, the checks,
// and the exit codes for every kind of bad input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/HeadlessHost.h"
#include "tests/engine/app/FixtureModule.h"

namespace tiptoe::test {
namespace {

const std::string kAssets = std::string(TIPTOE_SOURCE_DIR) + "/tests/engine/app/fixtures/assets";

struct Outcome {
  // Starts at a value that none of the tests expects, so an unset code cannot pass for a result.
  int code = -1;
  std::string out, err;
  // Parses each output line as a JSON document of its own. The parser throws on anything else, so
  // a stray message or an empty line on standard output fails the test.
  std::vector<nlohmann::json> lines() const {
    std::vector<nlohmann::json> v;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) v.push_back(nlohmann::json::parse(l));
    return v;
  }
};

class Host : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id gives each test process its own folder, so runs side by side do not share a
    // preferences file or input scripts.
    dir = std::filesystem::temp_directory_path() / ("tiptoe-host-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs the host with a new module list each time, so nothing carries over from one run to the
  // next except files in the test's folder. With sink false the module offers no input services.
  // The greeting is copied out while the local module list still exists.
  Outcome run(std::vector<std::string> args, bool sink = true, const std::string& assets = kAssets) {
    ModuleList modules;
    module = &modules.add<FixtureModule>(sink);
    // These go after the caller's arguments, so no run has a truly empty command line. A case that
    // ends in a bare --scene is followed by --assets, and is still expected to report the missing
    // value instead of taking the next option as a scene name.
    args.insert(args.end(), {"--assets", assets, "--prefs", (dir / "prefs.json").string()});
    std::ostringstream out, err;
    Outcome r;
    r.code = runHost(args, modules, out, err);
    r.out = out.str();
    r.err = err.str();
    greeting = module->greeting;
    return r;
  }
  std::string writeFile(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }

  std::filesystem::path dir;
  FixtureModule* module = nullptr;
  std::string greeting;
};

TEST_F(Host, ATracedRunPrintsTheFirstValuesThenEachChangeWithItsFrame) {
  const std::string input = writeFile("route.txt",
                                      "# a click and an axis\n"
                                      "1.0 click Counter\n"
                                      "1.5 axis Vertical 0.5\n");
  // Ten seconds at 50 frames per second is 500 frames, yet four lines are expected, because only
  // changes are printed after the first. The two --trace lists add up, and a field may follow its
  // component after a slash or a dot; the output keeps the spelling it was given.
  const Outcome r = run({"--headless", "--scene", "Counting", "--seconds", "10", "--fps", "50", "--input", input,
                     "--trace", "Counter/Counter/done,Counter/Window/active", "--trace",
                     "Counter/Counter.clicks,Counter/Counter/speed,Nowhere/active"});
  ASSERT_EQ(r.code, 0) << r.err;
  const auto lines = r.lines();
  // An ASSERT, since the checks below index all four lines.
  ASSERT_EQ(lines.size(), 4u) << r.out;
  EXPECT_EQ(lines[0]["frame"], 1);
  // The first line carries every traced name, changed or not. A name whose object is not in the
  // scene is null there and does not stop the run.
  EXPECT_EQ(lines[0]["values"], nlohmann::json::parse(R"({"Counter/Counter/done": false, "Counter/Window/active": false,
      "Counter/Counter.clicks": 0, "Counter/Counter/speed": 0.0, "Nowhere/active": null})"));
  // Events are handed on before the first frame that begins at or after their time.
  EXPECT_EQ(lines[1]["frame"], 51);
  EXPECT_EQ(lines[1]["values"], nlohmann::json::parse(R"({"Counter/Counter.clicks": 1})"));
  // Frame n begins at (n - 1) * 0.02 s, so the click at 1.0 s falls to frame 51 (50 * 0.02) and
  // the axis at 1.5 s to frame 76 (75 * 0.02).
  EXPECT_EQ(lines[2]["frame"], 76);
  EXPECT_EQ(lines[2]["values"], nlohmann::json::parse(R"({"Counter/Counter/speed": 0.5})"));
  // Counter sets done and switches its window on in the same update, so both changes share a line.
  // The printed time is that of the frame's end: 100 * 0.02 = 2.0 s.
  EXPECT_EQ(lines[3]["frame"], 100);
  EXPECT_NEAR(lines[3]["time"].get<double>(), 2.0, 1e-9);
  EXPECT_EQ(lines[3]["values"], nlohmann::json::parse(R"({"Counter/Counter/done": true, "Counter/Window/active": true})"));
  EXPECT_EQ(greeting, "hello");  // the module got its project.json section
}

TEST_F(Host, ABrokenSceneEndsWithWhereItIsBrokenAndExitCode2) {
  const Outcome r = run({"--headless", "--scene", "1", "--frames", "3"});  // build index 1 is "Broken"
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("scenes/Broken.json: object \"Counter\": component \"Counter\": field \"ticks\": expected a "
                       "whole number, got a string"),
            std::string::npos)
      << r.err;
  // Errors go to the error stream alone, so whatever reads standard output gets no half-valid
  // lines.
  EXPECT_TRUE(r.out.empty());
}

TEST_F(Host, CheckListsEveryProblemOfTheAssetsFolder) {
  const Outcome r = run({"--check"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("scenes/Broken.json: object \"Counter\": component \"Counter\": field \"ticks\""),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("--check found 1 problem(s)"), std::string::npos) << r.err;
}

TEST_F(Host, CheckNamesATemplateLinkThatLeadsNowhereAndChecksTheRest) {
  namespace fs = std::filesystem;
  const fs::path assets = dir / "assets";
  // A copy, so that the links are not added to the shared fixtures.
  fs::copy(kAssets, assets, fs::copy_options::recursive);
  fs::create_directories(assets / "templates");
  // The target is relative to the link's own folder, so the link resolves to itself and can never
  // be opened.
  fs::create_directory_symlink("loop", assets / "templates" / "loop");  // a link to itself
  fs::create_directory_symlink(".", assets / "templates" / "here");       // a link back up, not followed
  const Outcome r = run({"--check"}, true, assets.string());
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("templates/loop: cannot be read"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("scenes/Broken.json: object \"Counter\""), std::string::npos) << r.err;
  // The two problems are the looping link and the broken scene. The link named here adds none, so
  // it was neither reported nor followed to count anything twice.
  EXPECT_NE(r.err.find("--check found 2 problem(s)"), std::string::npos) << r.err;
}

TEST_F(Host, BadArgumentsAndBadFilesEndWithAMessageAndTheirExitCode) {
  const std::string badInput = writeFile("bad.txt", "0.5 axis Vertical 1\n0.2 click Counter\n");
  // This script is well formed; its fault shows only when the click is delivered at 0.5 s. The
  // case that expects the missing button therefore runs for a whole second, as two frames would
  // end before the event. The case without a sink can use two frames, since it is refused for
  // having nowhere to send events.
  const std::string unknownWidget = writeFile("unknown.txt", "0.5 click Nobody\n");
  struct Case {
    std::vector<std::string> args;
    bool sink;
    int code;
    std::string message;
  };
  // Code 1 stands for a command line that cannot be used, trace names included. Code 2 stands for
  // content that cannot be used: scenes, input files, or input that no module takes. The number
  // rows cover the edges: 1e-9 seconds is positive but too short for a single frame, and
  // 100000000000 frames does not fit a 32-bit count.
  const std::vector<Case> cases = {
      {{"--bogus"}, true, 1, "unknown argument \"--bogus\""},
      {{"--headless"}, true, 1, "--headless needs --frames N or --seconds S"},
      {{"--headless", "--frames", "ten"}, true, 1, "--frames: \"ten\" is not a positive whole number"},
      {{"--headless", "--frames", "3", "--seconds", "2"}, true, 1, "not both"},
      {{"--headless", "--seconds", "2", "--fps", "0"}, true, 1, "--fps: \"0\" is not a frame rate"},
      {{"--headless", "--seconds", "1", "--fps", "1e-300"}, true, 1, "--fps: \"1e-300\" is not a frame rate"},
      {{"--headless", "--seconds", "1e12"}, true, 1, "--seconds: \"1e12\" is not a run length"},
      {{"--headless", "--seconds", "1e300"}, true, 1, "--seconds: \"1e300\" is not a run length"},
      {{"--headless", "--seconds", "1e-9"}, true, 1, "runs no frame"},
      {{"--headless", "--frames", "100000000000"}, true, 1, "--frames: \"100000000000\" is not a positive whole number"},
      {{"--headless", "--frames", "2", "--prefs", ""}, true, 1, "--prefs needs a file name"},
      {{"--headless", "--frames", "2", "--scene"}, true, 1, "--scene needs a value"},
      {{"--headless", "--frames", "2", "--trace", "Counter/Nope/x"}, true, 1, "no component type \"Nope\""},
      {{"--headless", "--frames", "2", "--trace", "Counter/Counter/nope"}, true, 1, "has no field \"nope\""},
      {{"--headless", "--frames", "2", "--scene", "Elsewhere"}, true, 2, "scene \"Elsewhere\" is not in the build's scene list"},
      {{"--headless", "--frames", "2", "--scene", "9"}, true, 2, "no scene has build index 9"},
      {{"--headless", "--frames", "2", "--input", (dir / "none.txt").string()}, true, 2, "none.txt: the file does not exist"},
      {{"--headless", "--frames", "2", "--input", badInput}, true, 2, "bad.txt line 2: time 0.2 goes back"},
      {{"--headless", "--seconds", "1", "--input", unknownWidget}, true, 2, "unknown.txt line 1: no button on an object \"Nobody\""},
      {{"--headless", "--frames", "2", "--input", unknownWidget}, false, 2, "no engine module takes scripted input"},
      {{}, true, 1, "the desktop front end is not built yet"},
  };
  for (const Case& c : cases) {
    // The joined arguments label any failure, because the rows share the same checks.
    std::string label;
    for (const auto& a : c.args) label += a + " ";
    SCOPED_TRACE(label);
    const Outcome r = run(c.args, c.sink);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(Host, HelpNamesEveryOption) {
  const Outcome r = run({"--help"});
  // Help counts as success and goes to standard output, unlike the messages for bad arguments.
  EXPECT_EQ(r.code, 0);
  for (const char* option : {"--headless", "--scene", "--frames", "--seconds", "--fps", "--seed", "--prefs", "--input",
                             "--trace", "--assets", "--check"}) {
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace tiptoe::test
