/*
 * Turns UTF-8 text into runs of one script each, ordered as drawn from left to right. Text is
 * decoded to code points, each is classed by its Unicode range, and the runs grow in reading
 * order, encoded as UTF-8 again. For a right-to-left paragraph a second step first moves trailing
 * marks out of the left-to-right runs, then the list is reversed. The functions share no state, so
 * calls are independent.
 */
#include "engine/render/TextScript.h"

#include <algorithm>

namespace tiptoe {

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell how many bytes follow: 0xD9 >> 5 is 6, so one follows. A
    // stray continuation byte such as 0x80 matches no pattern and gives -1.
    int extra = b0 < 0x80 ? 0 : (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
    char32_t cp = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
    // The sequence's last byte must lie inside the text: with i = 4, extra = 2 and size 6, 6 < 6
    // fails and the cut-off sequence is malformed.
    bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((b & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

namespace {

enum class Kind { Neutral, Latin, Cyrillic, Cjk, Arabic, Digit };

Kind classify(char32_t c) {
  if (c >= '0' && c <= '9') return Kind::Digit;
  // Setting bit 0x20 folds upper case onto lower: 'A' (0x41) becomes 'a' (0x61), while '[' (0x5B)
  // becomes 0x7B, just past 'z'.
  if (c < 0x80) return ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ? Kind::Latin : Kind::Neutral;
  if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
      (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
    return Kind::Arabic;
  if (c >= 0x0400 && c <= 0x052F) return Kind::Cyrillic;
  // These ranges include East Asian punctuation, so U+3002 counts as Cjk and not as neutral.
  if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
      (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
      (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF))
    return Kind::Cjk;
  if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x00A0 && c <= 0x00BF) || c == 0xD7 || c == 0xF7) return Kind::Neutral;
  // The rest counts as Latin letters: accented letters, Greek, and also the U+FFFD of malformed
  // input.
  return Kind::Latin;
}

TextScript scriptOf(Kind k) {
  switch (k) {
    case Kind::Arabic: return TextScript::Arabic;
    case Kind::Cyrillic: return TextScript::Cyrillic;
    case Kind::Cjk: return TextScript::Cjk;
    // Digits land here too, so "Уровень 2" splits into a Cyrillic run "Уровень " and a Latin run
    // "2".
    default: return TextScript::Latin;
  }
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// In a right-to-left paragraph, spaces and marks after a number or a Latin word sit
// between it and Arabic (or the paragraph's end) and so read right to left: in
// "المستوى 2: منزل" the colon goes with "منزل", to the left of the 2.
std::vector<ScriptRun> neutralsAfterLeftToRightRunsReadRightToLeft(std::vector<ScriptRun> runs) {
  std::vector<ScriptRun> out;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    ScriptRun& run = runs[i];
    if (run.rightToLeft) {
      out.push_back(std::move(run));
      continue;
    }
    const std::vector<char32_t> cps = decodeUtf8(run.text);
    // Counts the code points up to the last one that is not neutral: "2: " gives keep = 1, head
    // "2" and tail ": ".
    std::size_t keep = cps.size();
    while (keep > 0 && classify(cps[keep - 1]) == Kind::Neutral) --keep;
    if (keep == cps.size() || keep == 0) {
      out.push_back(std::move(run));
      continue;
    }
    std::string head, tail;
    for (std::size_t k = 0; k < cps.size(); ++k) appendUtf8(k < keep ? head : tail, cps[k]);
    out.push_back({run.script, std::move(head), false});
    if (i + 1 < runs.size() && runs[i + 1].rightToLeft) {
      // The runs are still in reading order, so the tail goes before the next run's first letter.
      // The loop has not reached that run yet and will move it out with the tail included.
      runs[i + 1].text.insert(0, tail);
    } else {
      out.push_back({TextScript::Arabic, std::move(tail), true});
    }
  }
  return out;
}

}  // namespace

bool readsRightToLeft(std::string_view text) {
  for (char32_t c : decodeUtf8(text)) {
    const Kind k = classify(c);
    if (k != Kind::Neutral && k != Kind::Digit) return k == Kind::Arabic;
  }
  // Text without a letter, such as "12:30" or an empty string, reads left to right.
  return false;
}

std::vector<ScriptRun> splitScriptRuns(std::string_view text) {
  const std::vector<char32_t> cps = decodeUtf8(text);
  std::vector<ScriptRun> runs;
  bool paragraphRtl = false;
  bool sawStrong = false;
  std::string pendingNeutral;  // neutrals before the first strong letter join it
  for (char32_t c : cps) {
    const Kind k = classify(c);
    if (k == Kind::Neutral) {
      if (runs.empty()) appendUtf8(pendingNeutral, c);
      else appendUtf8(runs.back().text, c);
      continue;
    }
    // A digit does not settle the direction, so a label that starts with a number and goes on in
    // Arabic still reads right to left.
    if (!sawStrong && k != Kind::Digit) {
      paragraphRtl = k == Kind::Arabic;
      sawStrong = true;
    }
    const TextScript script = scriptOf(k);
    const bool rtl = k == Kind::Arabic;
    if (runs.empty() || runs.back().script != script || runs.back().rightToLeft != rtl) {
      runs.push_back({script, std::move(pendingNeutral), rtl});
      // A moved-from string has no specified content, so it is emptied by hand.
      pendingNeutral.clear();
    }
    appendUtf8(runs.back().text, c);
  }
  // Text of neutrals alone, such as "...", still gives one run; empty text gives none.
  if (runs.empty() && !pendingNeutral.empty()) runs.push_back({TextScript::Latin, pendingNeutral, false});
  if (paragraphRtl) {
    // Has to come before the reversal, because it looks for the run that follows in reading order.
    runs = neutralsAfterLeftToRightRunsReadRightToLeft(std::move(runs));
    std::reverse(runs.begin(), runs.end());
  }
  return runs;
}

}  // namespace tiptoe
