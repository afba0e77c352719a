/*
 * Turns the text of an input script into one flat list of events whose times never go back, which
 * lets a player walk it with a single index. parse cuts words off the front of each line; a play
 * line goes through load and back into parse, and the inner events are spliced in at that point.
 * The first mistake throws, so a caller gets a whole script or none.
 */
#include "engine/app/InputScript.h"

#include <charconv>
#include <filesystem>
#include <cmath>
#include <sstream>

#include "engine/input/KeyName.h"
#include "engine/scene/TextFile.h"

namespace tiptoe {

namespace {
std::string_view trim(std::string_view s) {
  // The carriage return is in the set so that files with Windows line endings read the same.
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Returns the first word and leaves the trimmed remainder in s: "axis Vertical 1" gives "axis" and
// leaves "Vertical 1". After the last word s is empty, which parse relies on to detect surplus
// words.
std::string_view nextWord(std::string_view& s) {
  s = trim(s);
  const auto end = s.find_first_of(" \t");
  const std::string_view word = s.substr(0, end);
  s = end == std::string_view::npos ? std::string_view{} : trim(s.substr(end));
  return word;
}

bool toNumber(std::string_view word, double& out) {
  if (word.empty()) return false;
  const auto r = std::from_chars(word.data(), word.data() + word.size(), out);
  // The whole word must be used up, so "1.5x" fails although 1.5 was read. from_chars also accepts
  // "inf" and "nan", hence the finite test.
  return r.ec == std::errc() && r.ptr == word.data() + word.size() && std::isfinite(out);
}
}  // namespace

InputScript InputScript::parse(std::string_view text, const std::string& file, int depth) {
  InputScript script;
  double last = 0.0;
  int lineNo = 0;
  std::size_t at = 0;
  // The bound includes text.size(), and a last line without a newline sets the position one past
  // it to end the loop. For "a\nb" the position goes 0, 2, 4. A trailing newline just yields one
  // empty line, which is skipped.
  while (at <= text.size()) {
    const auto nl = text.find('\n', at);
    std::string_view rest = text.substr(at, nl == std::string_view::npos ? std::string_view::npos : nl - at);
    at = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    rest = trim(rest);
    if (rest.empty() || rest.front() == '#') continue;
    const std::string where = file + " line " + std::to_string(lineNo) + ": ";
    // Never returns, so the code after each check can assume that the check passed.
    auto fail = [&](const std::string& what) { throw InputScriptError(where + what); };

    ScriptedInputEvent e;
    const std::string_view timeWord = nextWord(rest);
    if (!toNumber(timeWord, e.time) || e.time < 0.0) fail("expected a time in seconds, got \"" + std::string(timeWord) + "\"");
    // Equal times are allowed, and such events keep the order of their lines.
    if (e.time < last) fail("time " + std::string(timeWord) + " goes back before the line above");
    last = e.time;
    const std::string_view verb = nextWord(rest);
    if (verb == "axis") {
      e.kind = ScriptedInputEvent::Kind::Axis;
      e.name = std::string(nextWord(rest));
      double v = 0.0;
      const std::string_view valueWord = nextWord(rest);
      if (e.name.empty() || !toNumber(valueWord, v) || !rest.empty()) fail("expected \"axis NAME VALUE\"");
      e.value = static_cast<float>(v);
    } else if (verb == "click" || verb == "down" || verb == "up") {
      e.kind = verb == "click" ? ScriptedInputEvent::Kind::Click
               : verb == "down" ? ScriptedInputEvent::Kind::PointerDown
                                : ScriptedInputEvent::Kind::PointerUp;
      e.name = std::string(rest);  // object names may hold spaces
      if (e.name.empty()) fail("expected the name or path of a widget's object after \"" + std::string(verb) + "\"");
    } else if (verb == "key") {
      const std::string_view dir = nextWord(rest);
      if (dir != "down" && dir != "up") fail("expected \"key down KEY\" or \"key up KEY\"");
      e.kind = dir == "down" ? ScriptedInputEvent::Kind::KeyDown : ScriptedInputEvent::Kind::KeyUp;
      e.name = std::string(nextWord(rest));
      if (e.name.empty() || !rest.empty()) fail("expected one key name after \"key " + std::string(dir) + "\"");
      if (!isKeyName(e.name)) fail("no key is called \"" + e.name + "\" (keys are named as on the keyboard: Space, Shift, E, F11, Escape, Up...)");
    } else if (verb == "play") {
      if (rest.empty()) fail("expected a script's path after \"play\"");
      // The first script has depth 0 and each play adds one, so a script at depth 8 may not play
      // another. This is what ends the recursion when scripts play each other in a ring.
      if (depth >= kMaxPlayDepth) fail("scripts play each other more than " + std::to_string(kMaxPlayDepth) + " deep (a ring?)");
      // An absolute path after play replaces the folder, by the rules of the path operator.
      const auto played = std::filesystem::path(file).parent_path() / std::string(rest);
      InputScript inner;
      try {
        inner = load(played.string(), depth + 1);
      } catch (const InputScriptError& error) {
        // The inner message already names its own file and line, so nested failures read as a
        // chain from the outermost script inwards.
        fail(std::string("in the script it plays: ") + error.what());
      }
      for (Line& line : inner.events) {
        // An inner event at 1.5 played from 20 lands at 21.5. That also becomes the last time, so
        // an outer line at 21 is then refused.
        line.event.time += e.time;
        last = line.event.time;
        // The player reports errors under the outer file's name, so the event takes the number of
        // the play line there.
        line.line = lineNo;
        script.events.push_back(std::move(line));
      }
      continue;
    } else {
      fail("unknown event \"" + std::string(verb) + "\" (axis, click, down, up, key or play)");
    }
    script.events.push_back({std::move(e), lineNo});
  }
  return script;
}

InputScript InputScript::load(const std::string& file, int depth) {
  std::string error;
  const auto text = readTextFile(file, error);
  if (!text) throw InputScriptError(file + ": the file " + error);
  return parse(*text, file, depth);
}

}  // namespace tiptoe
