/*
 * Checks how tagged label text is cut into styled runs. A case parses its source into a vector of
 * runs, Describe flattens them into one short string, and that is compared with the expected one,
 * so a wrong style, boundary or order shows up as a text difference. Runs mark their words by
 * offset and length, so the same source must be passed again when they are described.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace ll {
namespace {

// One line per run: style letters, colour, size, then the text in quotes, a [picture] or "/".
std::string Describe(std::string_view source, const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) {
        if (!out.empty()) out += ' ';
        if (r.bold) out += 'b';
        if (r.italic) out += 'i';
        if (r.underline) out += 'u';
        if (r.hasColor) {
            // Nine characters and the terminator fit. Adding 0.5 rounds to the nearest byte, so
            // 0x12, stored as 18/255 in a float, cannot come back as 17 through truncation.
            char hex[16];
            std::snprintf(hex, sizeof hex, "#%02X%02X%02X%02X", int(r.color.r * 255 + 0.5f),
                          int(r.color.g * 255 + 0.5f), int(r.color.b * 255 + 0.5f), int(r.color.a * 255 + 0.5f));
            out += hex;
        }
        if (r.size > 0) out += "s" + std::to_string(int(r.size));
        if (r.lineBreak)
            out += "/";
        else if (!r.sprite.empty())
            out += "[" + std::string(r.sprite) + "]";
        else
            out += "'" + std::string(r.Text(source)) + "'";
    }
    return out;
}

struct Case {
    const char* input;
    const char* expected;
};
// gtest finds this by argument-dependent lookup and prints the input when a case fails, in place
// of the struct's raw bytes; it has to stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.input << '"'; }

class RichTextCases : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextCases, ParsesIntoStyledRuns) {
    RichTextParser parser;
    std::vector<TextRun> runs;
    parser.Parse(GetParam().input, true, runs);
    EXPECT_EQ(Describe(GetParam().input, runs), GetParam().expected) << "input: " << GetParam().input;
}

// Closing tags need not mirror the opening order: where bold closes before the underline inside
// it, x has both styles and y keeps the underline. An opening colour tag with a bad value stays as
// typed, while its closing tag, now matching nothing, is dropped.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextCases,
    ::testing::Values(
        Case{"plain", "'plain'"}, Case{"<b>bold</b> x", "b'bold' ' x'"}, Case{"<i>it</i>", "i'it'"},
        Case{"<u>设置</u>", "u'设置'"}, Case{"<B>up</B>", "b'up'"},
        Case{"<color=red>r</color>", "#FF0000FF'r'"}, Case{"<color=grey>g</color>", "#808080FF'g'"},
        Case{"<color=#12AB34>g</color>", "#12AB34FF'g'"}, Case{"<color=#12ab3480>g</color>", "#12AB3480'g'"},
        Case{"<size=20>s</size>n", "s20's' 'n'"},
        Case{"<sprite name=Warning> 注意", "[Warning] ' 注意'"},
        Case{"<sprite name=\"Warning\">", "[Warning]"}, Case{"a<br>b", "'a' / 'b'"}, Case{"a\nb", "'a' / 'b'"},
        Case{"a<br/>\n", "'a' / /"},
        // Nesting stacks.
        Case{"<b>a<i>b</i></b>c", "b'a' bi'b' 'c'"},
        Case{"<color=red>a<color=blue>b</color>c</color>", "#FF0000FF'a' #0000FFFF'b' #FF0000FF'c'"},
        Case{"<color=red><sprite name=Warning></color>", "#FF0000FF[Warning]"},
        Case{"<b><u>x</b>y</u>", "bu'x' u'y'"}, Case{"<b><b>x</b>y</b>z", "b'x' b'y' 'z'"},
        Case{"<color=red>x", "'<color=red>x'"}, Case{"<b>a</b><b>b", "b'a' '<b>b'"},
        // What a player sees when the text is wrong: the tag as typed, never a lost word.
        Case{"a</b>c", "'a' 'c'"}, Case{"</color>x", "'x'"}, Case{"<b>never closed", "'<b>never closed'"},
        Case{"<blink>x</blink>", "'<blink>x</blink>'"}, Case{"<color=#12345>x</color>", "'<color=#12345>x'"},
        Case{"<color=nope>x</color>", "'<color=nope>x'"}, Case{"<size=big>x</size>", "'<size=big>x'"},
        Case{"<sprite name=>x", "'<sprite name=>x'"}, Case{"x<", "'x<'"}, Case{"<", "'<'"},
        Case{"a <b c", "'a <b c'"}, Case{"<<b>x</b>", "'<' b'x'"}, Case{"<>", "'<>'"},
        Case{"", ""}));

TEST(RichText, OffLeavesTagsAsTextButStillBreaksLines) {
    RichTextParser parser;
    std::vector<TextRun> runs;
    const std::string_view src = "<b>x</b>\ny";
    parser.Parse(src, false, runs);
    EXPECT_EQ(Describe(src, runs), "'<b>x</b>' / 'y'");
}

TEST(RichText, AnyByteStringIsSafe) {
    RichTextParser parser;
    std::vector<TextRun> runs;
    // The explicit length of 6 keeps the embedded zero byte and what follows it; building from the
    // literal alone would stop at that byte.
    const std::string nasty[] = {std::string("\xff\xfe<b\0>", 6), "<<<<>>>>", "</b></b></b><b>", "<color=#>",
                                 std::string(300, '<'), "<sprite name=\"Warning>", "<size=99999999999>x</size>"};
    for (const std::string& s : nasty) {
        parser.Parse(s, true, runs);
        // What is checked is the bounds, not the styling: a run reaching past the source would
        // make a later read go out of range. Widening begin first makes the sum a size_t.
        for (const TextRun& r : runs) EXPECT_LE(size_t(r.begin) + r.length, s.size());
    }
}

}  // namespace
}  // namespace ll
