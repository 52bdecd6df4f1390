/*
 * Checks the JSON writer from its smallest output to whole documents. Small cases build a value
 * call by call and compare the finished text byte for byte, covering layout, numbers and string
 * escaping. A wider sweep makes month documents and scans their text for fractions, so the number
 * format is also held where real values are written. The last test drives the writer out of order
 * and expects a fatal message. Each case starts a fresh writer, because one writer holds one
 * document.
 */
#include "documents/json_writer.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "documents/month_document.hpp"
#include "support/fatal.hpp"

namespace lunisol::documents {
namespace {

// Appends to an empty string, so the result is the escaped bytes alone, without the quotes that
// surround a JSON string.
std::string body_of(std::string_view bytes) {
    std::string out;
    append_json_string_body(out, bytes);
    return out;
}

TEST(JsonWriter, LaysOutBlocksAsJqDoesAndInlineValuesOnOneLine) {
    JsonWriter json;
    json.begin_object();
    json.key("place");
    json.begin_object(JsonWriter::Layout::Inline);
    json.key("longitude");
    json.number(13.4);
    json.key("nested");
    json.begin_array(JsonWriter::Layout::Block);  // stays inline inside an inline value
    json.number(std::int64_t{1});
    json.boolean(false);
    json.end_array();
    json.end_object();
    json.key("days");
    json.begin_array();
    json.null();
    json.string("a");
    json.end_array();
    // An empty block array closes on its own line as [], with no line break between the brackets,
    // unlike the filled one above.
    json.key("none");
    json.begin_array();
    json.end_array();
    json.key("empty");
    json.begin_object(JsonWriter::Layout::Inline);
    json.end_object();
    json.end_object();
    EXPECT_EQ(json.finish(),
              "{\n"
              "  \"place\": {\"longitude\": 13.4, \"nested\": [1, false]},\n"
              "  \"days\": [\n"
              "    null,\n"
              "    \"a\"\n"
              "  ],\n"
              "  \"none\": [],\n"
              "  \"empty\": {}\n"
              "}\n");
}

TEST(JsonWriter, NumbersReadBackExactly) {
    struct Case {
        double value;
        const char* text;
    };
    // Negative zero keeps its sign, and an exponent has at least two digits, so 1e-7 is written
    // 1e-07.
    const Case doubles[] = {{13.4, "13.4"}, {-180, "-180"}, {0.1, "0.1"}, {-0.0, "-0"}, {1e-7, "1e-07"},
                            {52.52, "52.52"}, {-179.3524282742556, "-179.3524282742556"}};
    for (const Case& c : doubles) {
        JsonWriter json;
        json.number(c.value);
        EXPECT_EQ(json.finish(), std::string(c.text) + "\n");
    }
    // The extremes show that integers don't pass through a double, which would round
    // 9223372036854775807 up to 9223372036854775808.
    for (const std::int64_t value : {std::numeric_limits<std::int64_t>::min(), std::int64_t{0},
                                     std::numeric_limits<std::int64_t>::max()}) {
        JsonWriter json;
        json.number(value);
        EXPECT_EQ(json.finish(), std::to_string(value) + "\n");
    }
}

// Every double the documents write, in documents of both kinds of month
// with their years, events to the second and the sky, at places from pole
// to pole over 1650 to 2990: each fraction or exponent read back and
// written by the C++ library's to_chars gives the same text. (Whole doubles
// look like the integers beside them, and are left to the writer's own
// tests.)
TEST(JsonWriter, TheDocumentsDoublesAreWhatToCharsWrites) {
    // At the last step, i = 119, latitude is 88.3977, longitude 176.9743 and the instant
    // 32100000063, still inside the calendar's range. Larger steps or more rounds could leave it
    // and make the document fail.
    for (int i = 0; i < 120; ++i) {
        const double latitude = -89.9 + 1.4983 * i;
        const double longitude = -179.99 + 2.9997 * i;
        const Timestamp instant = -9'900'000'000 + std::int64_t{i} * 352'941'177;
        for (const MonthKind kind : {MonthKind::Lunar, MonthKind::Solar}) {
            const Result<std::string> made =
                month_document({latitude, longitude, instant, kind, i % 4 == 0, true, i % 2 == 0, true});
            ASSERT_TRUE(made) << made.error().reason;
            const std::string& text = *made;
            // Counts the numbers compared, since a scan that matched nothing would otherwise pass.
            int checked = 0;
            for (std::size_t at = 0; at < text.size();) {
                // A number follows a space, a bracket or a colon. The first digit of a quoted date
                // follows a quote mark, so it starts no token.
                const bool starts = (text[at] == '-' || (text[at] >= '0' && text[at] <= '9')) &&
                                    (at == 0 || text[at - 1] == ' ' || text[at - 1] == '[' || text[at - 1] == ':');
                if (!starts) {
                    ++at;
                    continue;
                }
                // The character at the start is a digit or a minus sign, never a delimiter, so the
                // end lies further on and the loop advances.
                const std::size_t end = text.find_first_of(",\n]}", at);
                const std::string token = text.substr(at, end - at);
                at = end;
                // The e matters as well as the point: 1e-07 has no point.
                if (token.find_first_of(".e") == std::string::npos) continue;
                // Reading back and rewriting gives the shortest text for the value, so a padded
                // 13.40 would come back as 13.4 and fail.
                const double value = std::strtod(token.c_str(), nullptr);
                // to_chars adds no terminating null; the returned pointer marks the end. The
                // shortest form of a double takes at most 24 characters.
                char digits[64];
                const auto written = std::to_chars(digits, digits + sizeof digits, value);
                EXPECT_EQ(token, std::string(digits, written.ptr));
                ++checked;
            }
            // The place, and the Sun's and the Moon's places and the Moon's
            // face at full precision, at least.
            EXPECT_GE(checked, 11) << text;
        }
    }
}

// Whatever bytes a text holds (a user's format can hold any), the string is
// valid JSON and holds no control byte.
TEST(JsonWriter, StringsAreValidJsonWhateverTheirBytes) {
    struct Case {
        // A std::string with a given length can hold a null byte, where a plain literal would end.
        std::string bytes;
        std::string body;
        const char* why;
    };
    // The bytes ef bf bd are U+FFFD, the replacement character. Each rejected byte gets its own:
    // the three-byte surrogate gives three, the four bytes past U+10FFFF give four. A valid byte
    // after a broken lead, such as the parenthesis, is kept.
    const Case cases[] = {
        {"0123-11-01 97:39", "0123-11-01 97:39", "plain ASCII"},
        {"\"\\", "\\\"\\\\", "quote and backslash"},
        {"\n\t\r", "\\n\\t\\r", "the short escapes"},
        {"\x1b[91m", "\\u001b[91m", "the escape byte"},
        {std::string("\0\x1f\x7f", 3), "\\u0000\\u001f\\u007f", "other control bytes"},
        {"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8c\x91", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8c\x91", "two-, three-, four-byte UTF-8"},
        {"\xff", "\xef\xbf\xbd", "a byte never in UTF-8"},
        {"\xc3", "\xef\xbf\xbd", "a sequence cut short at the end"},
        {"\xc3(", "\xef\xbf\xbd(", "a lead byte without its continuation"},
        {"\xc0\xaf", "\xef\xbf\xbd\xef\xbf\xbd", "an overlong form"},
        {"\xed\xa0\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd", "a surrogate"},
        {"\xf4\x90\x80\x80", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd", "past U+10FFFF"},
        {"\x80" "a", "\xef\xbf\xbd" "a", "a lone continuation byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(body_of(c.bytes), c.body);
    }
}

TEST(JsonWriter, AMalformedDocumentIsAFatalError) {
    EXPECT_EQ(test_support::fatal_message_of([] {
                  JsonWriter json;
                  json.number(std::int64_t{1});
                  json.number(std::int64_t{2});
              }),
              "a JSON document holds one value");
    EXPECT_EQ(test_support::fatal_message_of([] {
                  JsonWriter json;
                  json.end_object();
              }),
              "a JSON value closed that was not opened");
    // The error comes from finish, the first point at which an unclosed array can be told from one
    // still being filled.
    EXPECT_EQ(test_support::fatal_message_of([] {
                  JsonWriter json;
                  json.begin_array();
                  json.finish();
              }),
              "a JSON document left open");
    // JSON has no text for NaN or an infinity, so the writer must stop rather than write one.
    for (const double value : {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(test_support::fatal_message_of([value] {
                      JsonWriter json;
                      json.number(value);
                  }),
                  "a JSON number is finite");
    }
}

}  // namespace
}  // namespace lunisol::documents
