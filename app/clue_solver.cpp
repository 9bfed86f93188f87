/*
 * Works out a toy code by trying every order of the toys against the rules found in the notes.
 * SolveToyCode cuts each text into statements, turns those it can read into rules that name toys
 * by their index in the numbered list, and tests each permutation with Holds. A code comes back
 * only when exactly one order passes, so an unread note can cost the answer.
 */
#include "app/clue_solver.h"

#include <algorithm>
#include <numeric>

namespace ll {
namespace {

// Before means a comes ahead of b. First and Last leave b at -1, which is why Holds looks up b
// only for Before.
struct Rule {
    enum Kind { Before, First, Last } kind;
    int a = -1, b = -1;
};

// Splits a note into its statements: lines, and the parts of a line joined by an ellipsis.
std::vector<std::string> Statements(const std::string& text) {
    std::vector<std::string> out;
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            flush();
            ++i;
        } else if (text.compare(i, 3, "…") == 0) {
            flush();
            // The ellipsis is three bytes long in UTF-8, so the match and the step are both three.
            i += 3;
        } else {
            cur += text[i++];
        }
    }
    flush();
    return out;
}

int ToyIndex(const std::vector<std::pair<std::string, int>>& toys, const std::string& name) {
    for (size_t i = 0; i < toys.size(); ++i)
        if (toys[i].first == name) return static_cast<int>(i);
    return -1;
}

// A toy's name must fill the whole space before or between the keywords; an extra space or an
// unknown name means no rule is added.
void ReadRules(const std::string& s, const std::vector<std::pair<std::string, int>>& toys, std::vector<Rule>& rules) {
    static const std::string kAt = "在", kBefore = "之前", kAfter = "之后", kIs = "是", kFirst = "第一个",
                             kLast = "最后一个";
    if (size_t at = s.find(kAt); at != std::string::npos) {
        const int a = ToyIndex(toys, s.substr(0, at));
        const std::string rest = s.substr(at + kAt.size());
        for (const auto& [word, forward] : {std::pair{kBefore, true}, std::pair{kAfter, false}}) {
            const size_t end = rest.find(word);
            if (end == std::string::npos) continue;
            const int b = ToyIndex(toys, rest.substr(0, end));
            // The earlier toy is stored first: "A在B之后" becomes Before with a = B and b = A.
            if (a >= 0 && b >= 0) rules.push_back({Rule::Before, forward ? a : b, forward ? b : a});
        }
        return;
    }
    if (size_t is = s.find(kIs); is != std::string::npos) {
        const int a = ToyIndex(toys, s.substr(0, is));
        const std::string rest = s.substr(is + kIs.size());
        if (a < 0) return;
        if (rest.find(kLast) != std::string::npos) rules.push_back({Rule::Last, a, -1});
        else if (rest.find(kFirst) != std::string::npos) rules.push_back({Rule::First, a, -1});
    }
}

bool Holds(const std::vector<Rule>& rules, const std::vector<int>& order, bool rightBefore) {
    std::vector<int> at(order.size());
    // Turns the order round into each toy's place: order {2, 0, 1} gives at {1, 2, 0}.
    for (size_t i = 0; i < order.size(); ++i) at[static_cast<size_t>(order[i])] = static_cast<int>(i);
    for (const Rule& r : rules) {
        const int pa = at[static_cast<size_t>(r.a)];
        switch (r.kind) {
            case Rule::First:
                if (pa != 0) return false;
                break;
            case Rule::Last:
                if (pa != static_cast<int>(order.size()) - 1) return false;
                break;
            case Rule::Before: {
                const int pb = at[static_cast<size_t>(r.b)];
                if (rightBefore ? pb != pa + 1 : pb <= pa) return false;
                break;
            }
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> SolveToyCode(const std::vector<std::string>& clueTexts,
                                        const std::vector<std::pair<std::string, int>>& numberedToys) {
    // Eight toys already make 40,320 orders, tried up to twice.
    if (numberedToys.empty() || numberedToys.size() > 8) return std::nullopt;
    std::vector<Rule> rules;
    for (const std::string& text : clueTexts)
        for (const std::string& s : Statements(text)) ReadRules(s, numberedToys, rules);
    if (rules.empty()) return std::nullopt;
    for (bool rightBefore : {false, true}) {
        std::vector<int> order(numberedToys.size());
        // next_permutation reaches every order only when it starts from the sorted one.
        std::iota(order.begin(), order.end(), 0);
        int found = 0;
        std::string code;
        do {
            if (!Holds(rules, order, rightBefore)) continue;
            if (++found > 1) break;
            code.clear();
            for (int i : order) code += std::to_string(numberedToys[static_cast<size_t>(i)].second);
        } while (std::next_permutation(order.begin(), order.end()));
        // With A first, A before B and C before D, the loose pass finds three orders; the strict
        // one leaves only ABCD.
        if (found == 1) return code;
    }
    return std::nullopt;
}

}  // namespace ll
