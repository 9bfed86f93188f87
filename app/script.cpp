/*
 * Turns script text into a list of steps ordered by time, or into one error and no steps.
 * ParseScript cuts the text into lines, Words splits a line into words, and ParseLine lets the
 * third word choose how the rest is read. The helpers that return a string use an empty one for
 * success, and the first bad line ends the parse.
 */
#include "app/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ll {
namespace {

// Splits a line into words; a word may be quoted to hold spaces ("Mouse X", "Text (TMP)").
bool Words(std::string_view line, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        if (line[i] == '"') {
            const size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                error = "unclosed quote";
                return false;
            }
            // The quotes are dropped, and "" still yields a word, an empty one, which counts
            // toward the word totals checked later.
            out.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            // A quote opens a quoted word only at the word's start. In ab"c d" it is an ordinary
            // character, giving the two words ab"c and d".
            size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
            out.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// The whole word must be a number: 1.5s fails because parsing stops at the s. from_chars also
// accepts inf and nan, hence the finite check, and it ignores the locale, so the decimal mark is
// always a point.
bool Number(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(out);
}

// The rest of the words from index i joined by spaces (names and paths may hold spaces unquoted).
std::string Rest(const std::vector<std::string>& w, size_t i) {
    std::string s;
    for (; i < w.size(); ++i) {
        if (!s.empty()) s += ' ';
        s += w[i];
    }
    return s;
}

// Returns what is wrong with the line, or an empty string. On an error the step may be half
// filled, so the caller must drop it.
std::string ParseLine(std::string_view line, ScriptStep& step) {
    std::vector<std::string> w;
    std::string error;
    if (!Words(line, w, error)) return error;
    // The count is tested first, which makes reading the first three words safe here and below.
    if (w.size() < 3 || w[0] != "at") return "expected: at SECONDS STEP ...";
    if (!Number(w[1], step.at) || step.at < 0) return "bad time '" + w[1] + "'";
    const std::string& verb = w[2];
    auto needAction = [&](size_t i) -> std::string {
        if (w.size() <= i) return "missing action name";
        auto a = ActionFromName(w[i]);
        if (!a) return "unknown action '" + w[i] + "'";
        step.action = *a;
        return {};
    };
    if (verb == "press") {
        step.kind = ScriptStep::Kind::Press;
        if (w.size() != 4) return "expected: press ACTION";
        return needAction(3);
    }
    if (verb == "hold") {
        step.kind = ScriptStep::Kind::Hold;
        if (w.size() != 5) return "expected: hold ACTION SECONDS";
        if (auto e = needAction(3); !e.empty()) return e;
        if (!Number(w[4], step.duration) || step.duration <= 0) return "bad duration '" + w[4] + "'";
        return {};
    }
    if (verb == "axis") {
        step.kind = ScriptStep::Kind::Axis;
        if (w.size() != 6) return "expected: axis \"NAME\" VALUE SECONDS";
        auto a = AxisFromName(w[3]);
        if (!a) return "unknown axis '" + w[3] + "'";
        step.axis = *a;
        double v = 0;
        // A value past float range would reach the input layer as infinity.
        if (!Number(w[4], v) || std::fabs(v) > std::numeric_limits<float>::max())
            return "bad axis value '" + w[4] + "'";
        step.value = static_cast<float>(v);
        if (!Number(w[5], step.duration) || step.duration <= 0) return "bad duration '" + w[5] + "'";
        return {};
    }
    if (verb == "look-at" || verb == "walk-to" || verb == "click") {
        step.kind = verb == "look-at" ? ScriptStep::Kind::LookAt
                    : verb == "walk-to" ? ScriptStep::Kind::WalkTo
                                        : ScriptStep::Kind::Click;
        if (w.size() < 4) return "missing object name or path";
        // Old Door needs no quotes, but a run of spaces between unquoted words shrinks to one;
        // quoting keeps it.
        step.target = Rest(w, 3);
        return {};
    }
    if (verb == "key") {
        step.kind = ScriptStep::Kind::Key;
        if (w.size() == 4 && w[3] == "Escape") {
            step.key = RawKey::Escape;
            return {};
        }
        if (w.size() == 4 && w[3].size() == 1 && w[3][0] >= '1' && w[3][0] <= '5') {
            // Relies on the five digit keys being consecutive in RawKey: for key 3, '3' - '1' is
            // 2, so the result is two past Digit1.
            step.key = static_cast<RawKey>(static_cast<int>(RawKey::Digit1) + (w[3][0] - '1'));
            return {};
        }
        return "expected: key Escape, or key 1 to key 5";
    }
    return "unknown step '" + verb + "'";
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int lineNo = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // what an editor shows.
        ++lineNo;
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        // A last line without a newline leaves the text empty, which ends the loop.
        text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || line[first] == '#') continue;
        ScriptStep step;
        step.line = lineNo;
        if (std::string e = ParseLine(line, step); !e.empty()) {
            // Steps from the good lines above are discarded too, so a rejected script can't be
            // half played.
            result.steps.clear();
            result.error = "line " + std::to_string(lineNo) + ": " + e;
            return result;
        }
        result.steps.push_back(std::move(step));
    }
    // The runner stops at the first step that isn't due yet, so it needs time order. Stability
    // keeps steps with equal times in the order they were written.
    std::stable_sort(result.steps.begin(), result.steps.end(),
                     [](const ScriptStep& a, const ScriptStep& b) { return a.at < b.at; });
    return result;
}

}  // namespace ll
