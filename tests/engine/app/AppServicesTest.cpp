// Application services: only web addresses open, the language comes from the locale
// the way POSIX ranks its variables, and quit and the frame counter do what they say.
#include <gtest/gtest.h>

#include <map>

#include "engine/app/AppServices.h"
#include "engine/core/World.h"

namespace tiptoe::test {
namespace {

TEST(AppServices, OnlyHttpAndHttpsAddressesAreHandedOn) {
  World world;
  AppServices app(world);
  std::vector<std::string> opened;
  app.setOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  LogCapture log(world.log());
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://play.example.com/store/apps/details?id=game", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/x", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https://", false},
      {"https:///path", false},
      {"http://exa mple.com", false},
      {"https://example.com/\n--flag", false},
      {"; rm -rf ~", false},
      {"", false},
  };
  for (const auto& [url, ok] : cases) EXPECT_EQ(app.openUrl(url), ok) << url;
  // Accepted addresses reach the opener in order and unchanged, with upper case kept.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://play.example.com/store/apps/details?id=game",
                                              "http://example.com", "HTTPS://EXAMPLE.COM/x"}));
  // Nine of the twelve cases are refused, with one line for each and none for the accepted ones.
  EXPECT_EQ(log.lines().size(), 9u);
  EXPECT_TRUE(log.contains("open address: refused \"file:///etc/passwd\""));
}

TEST(AppServices, AFailedBrowserStartIsLogged) {
  World world;
  AppServices app(world);
  // The address itself is acceptable, so the false result can come only from the opener.
  app.setOpener([](const std::string&) { return false; });
  LogCapture log(world.log());
  EXPECT_FALSE(app.openUrl("https://example.com"));
  EXPECT_TRUE(log.contains("could not start a browser for https://example.com"));
}

// LC_ALL wins over LC_MESSAGES, which wins over LANG. LANGUAGE goes before them unless the locale
// is C or POSIX, and the first entry of its list is taken, so "ja:en" gives "ja". The result is
// the part before any underscore, dot or at sign, in lower case: "ZH_tw" gives "zh". With no
// usable name, such as "x", it is "en".
TEST(AppServices, TheLanguageComesFromTheLocaleVariablesInTheirOrder) {
  using Env = std::map<std::string, std::string>;
  const std::vector<std::pair<Env, std::string>> cases = {
      {{}, "en"},
      {{{"LANG", "C"}}, "en"},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "ru"}}, "en"},  // LANGUAGE is ignored under the C locale
      {{{"LANG", "POSIX"}}, "en"},
      {{{"LANG", "ru_RU.UTF-8"}}, "ru"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "es_ES.UTF-8"}}, "es"},
      {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "es_ES"}, {"LC_ALL", "fr_FR@euro"}}, "fr"},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja:en"}}, "ja"},
      {{{"LANG", "zh_CN.GB2312"}}, "zh"},
      {{{"LANG", "ZH_tw"}}, "zh"},
      {{{"LANG", "ast_ES.UTF-8"}}, "ast"},
      {{{"LANG", "x"}}, "en"},
  };
  for (const auto& [env, expected] : cases) {
    // The lookup reads the case's map in place of the real environment, so the machine's own
    // locale has no effect. A missing name gives null, as getenv does. The binding is captured
    // through an initialiser because C++17 does not let a lambda capture a structured binding by
    // name.
    const std::string got = languageFromEnvironment([&env = env](const char* name) -> const char* {
      auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(got, expected) << (env.count("LANG") ? env.at("LANG") : "(no LANG)");
  }
}

TEST(AppServices, QuitAndTheFrameCounter) {
  World world;
  AppServices app(world);
  EXPECT_FALSE(app.quitRequested());
  // The count is driven by the world's frames, with no call on the services themselves.
  world.runFrame(0.1);
  world.runFrame(0.0);  // a frame of no time still counts
  EXPECT_EQ(app.frameCount(), 2u);
  app.quit();
  EXPECT_TRUE(app.quitRequested());
  // An override is returned as given and takes precedence over the locale variables.
  app.setLanguageOverride("ko");
  EXPECT_EQ(app.systemLanguage(), "ko");
}

}  // namespace
}  // namespace tiptoe::test
