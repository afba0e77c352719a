// The desktop game's command-line options: what they set and what they refuse.
#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace tiptoe {
namespace {

TEST(DesktopOptions, SizeScreenshotAndWindowSwitchesAreRead) {
  std::string error;
  // Every switch goes through one call, so the test also shows that none of them swallows its
  // neighbour's value. The --at time is only accepted because --screenshot is given too.
  const auto o = parseCommandLine({"--size", "640x360", "--screenshot", "out.png", "--at", "2.5", "--fullscreen",
                                   "--no-vsync", "--fps", "30", "--view", "1.5,2,-3,90,-10.5"},
                                  error);
  // An ASSERT, because the lines below dereference the result and a refused command line yields
  // nothing to dereference.
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->width, 640);
  EXPECT_EQ(o->height, 360);
  ASSERT_TRUE(o->screenshot);
  EXPECT_EQ(*o->screenshot, "out.png");
  EXPECT_DOUBLE_EQ(o->screenshotAt, 2.5);
  EXPECT_TRUE(o->fullscreen);
  EXPECT_FALSE(o->vsync);
  EXPECT_FALSE(o->headless);
  ASSERT_TRUE(o->view);
  // Exact comparison works here because all five numbers, halves included, have exact float
  // values.
  EXPECT_EQ(*o->view, (std::array<float, 5>{1.5f, 2.0f, -3.0f, 90.0f, -10.5f}));

  // An empty argument list is valid and shows the defaults: a 1280x720 window, vsync on and no
  // screenshot.
  const auto plain = parseCommandLine({}, error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(plain->width, 1280);
  EXPECT_EQ(plain->height, 720);
  EXPECT_FALSE(plain->screenshot);
  EXPECT_TRUE(plain->vsync);
}

TEST(DesktopOptions, MistakesNameTheArgument) {
  // Each message is a fragment to search for, so a row may leave out the tail that another row
  // already checks. The rows with a bad --at value also carry --screenshot, so that the value is
  // what gets refused, while the row with a good value leaves --screenshot out to reach the other
  // message.
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--size", "640"}, "--size: \"640\" is not a window size such as 1280x720"},
      {{"--size", "0x480"}, "--size: \"0x480\" is not a window size"},
      {{"--size", "640x-4"}, "--size: \"640x-4\" is not a window size"},
      {{"--size", "99999x480"}, "--size: \"99999x480\" is not a window size"},
      {{"--size"}, "--size needs a value"},
      {{"--screenshot", "a.png", "--at", "-1"}, "--at: \"-1\" is not a time in seconds"},
      {{"--screenshot", "a.png", "--at", "soon"}, "--at: \"soon\" is not a time in seconds"},
      {{"--at", "2"}, "--at needs --screenshot FILE"},
      {{"--view", "1,2,3,4"}, "--view: \"1,2,3,4\" is not five numbers"},
      {{"--view", "1,2,3,4,5,6"}, "--view: \"1,2,3,4,5,6\" is not five numbers"},
      {{"--view", "1,2,,4,5"}, "--view: \"1,2,,4,5\" is not five numbers"},
      {{"--headless", "--frames", "3", "--view", "0,1,0,0,0"}, "--view is for the desktop game"},
      {{"--headless", "--frames", "3", "--screenshot", "a.png"}, "--screenshot is for the desktop game, not --headless runs"},
      {{"--headless", "--frames", "3", "--size", "64x64"}, "--size is for the desktop game, not --headless runs"},
  };
  // The error string is new for each row, so text left by an earlier refusal cannot satisfy a
  // later search.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parseCommandLine(c.args, error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
}

TEST(DesktopOptions, HelpNamesEveryDesktopOptionAndTheControls) {
  const std::string help = usageText();
  // Options are searched for together with their placeholders, so rewording WxH or FILE in the
  // help text fails here too.
  for (const char* s : {"--size WxH", "--screenshot FILE", "--at S", "--view X,Y,Z,YAW,PITCH", "--fullscreen", "--no-vsync", "F11", "F3", "Escape",
                        "gamepad", "4 the desktop front end"}) {
    EXPECT_NE(help.find(s), std::string::npos) << s;
  }
}

}  // namespace
}  // namespace tiptoe
