/*
 * Connects game requests to the host and the desktop. An address has to pass isWebAddress before
 * the replaceable opener sees it, and the language comes from an override or else from the process
 * environment. cover_ holds at most one cover: suspend fills it, and advanceCover empties it once
 * the cover reports itself closed. strips_ keeps one entry per owner, in order of first showing.
 */
#include "engine/app/AppServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <thread>

#include "engine/core/World.h"

extern char** environ;

namespace tiptoe {

bool isWebAddress(std::string_view url) {
  std::string_view rest;
  // Ignores case in the address only, so the scheme passed in must be lower case. On a match it
  // also sets rest to what follows the scheme.
  auto startsWith = [&](std::string_view scheme) {
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    rest = url.substr(scheme.size());
    return true;
  };
  if (!startsWith("https://") && !startsWith("http://")) return false;
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  // The unsigned type matters: where char is signed, the bytes of UTF-8 text would be negative and
  // fall under the 0x20 limit.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool openWithDesktop(const std::string& url) {
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // Zero means only that the process started; its exit status is not passed on to the caller.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
  // Reap it whenever it ends so no zombie is left behind.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

AppServices::AppServices(World& world) : world_(world), opener_(openWithDesktop) {}

bool AppServices::openUrl(std::string_view url) {
  if (!isWebAddress(url)) {
    world_.log().write("open address: refused \"" + std::string(url) + "\" (only http and https addresses open)");
    return false;
  }
  const std::string address(url);
  if (!opener_ || !opener_(address)) {
    world_.log().write("open address: could not start a browser for " + address);
    return false;
  }
  return true;
}

std::string AppServices::systemLanguage() const {
  if (!languageOverride_.empty()) return languageOverride_;
  return languageFromEnvironment([](const char* name) { return std::getenv(name); });
}

std::uint64_t AppServices::frameCount() const { return world_.time().frameCount; }

std::string languageFromEnvironment(const std::function<const char*(const char*)>& getenv) {
  auto var = [&](const char* name) -> std::string {
    const char* v = getenv(name);
    return v ? std::string(v) : std::string();
  };
  std::string locale = var("LC_ALL");
  if (locale.empty()) locale = var("LC_MESSAGES");
  if (locale.empty()) locale = var("LANG");
  // "C.UTF-8" counts as plain C too, so LANGUAGE is not consulted for it.
  const bool plainC = locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0;
  std::string chosen = locale;
  if (!plainC) {
    const std::string list = var("LANGUAGE");
    const std::string first = list.substr(0, list.find(':'));
    if (!first.empty()) chosen = first;
  }
  // "pt_BR.UTF-8@euro" -> "pt"
  std::string code;
  for (char c : chosen) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // Turns locales without a two or three letter code into English: "C" yields "c", "POSIX" yields
  // "posix" and an unset locale yields nothing.
  if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix") return "en";
  return code;
}

bool AppServices::suspend(std::shared_ptr<Cover> cover) {
  if (cover_ || !cover || cover->closed()) return false;
  cover_ = std::move(cover);
  return true;
}

void AppServices::advanceCover(double seconds) {
  if (!cover_) return;
  cover_->advance(seconds);
  if (cover_->closed()) cover_.reset();
}

void AppServices::showStrip(CornerStrip strip) {
  // Replacing in place keeps the strip's position, so an owner changing its text doesn't move the
  // others.
  for (CornerStrip& s : strips_) {
    if (s.owner == strip.owner) {
      s = std::move(strip);
      return;
    }
  }
  strips_.push_back(std::move(strip));
}

void AppServices::hideStrip(const std::string& owner) {
  std::erase_if(strips_, [&owner](const CornerStrip& s) { return s.owner == owner; });
}

}  // namespace tiptoe
