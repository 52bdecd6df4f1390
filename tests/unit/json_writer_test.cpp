#include "documents/json_writer.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "support/fatal.hpp"

namespace lunisol::documents {
namespace {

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
    const Case doubles[] = {{13.4, "13.4"}, {-180, "-180"}, {0.1, "0.1"}, {-0.0, "-0"}, {1e-7, "1e-07"},
                            {52.52, "52.52"}, {-179.3524282742556, "-179.3524282742556"}};
    for (const Case& c : doubles) {
        JsonWriter json;
        json.number(c.value);
        EXPECT_EQ(json.finish(), std::string(c.text) + "\n");
    }
    for (const std::int64_t value : {std::numeric_limits<std::int64_t>::min(), std::int64_t{0},
                                     std::numeric_limits<std::int64_t>::max()}) {
        JsonWriter json;
        json.number(value);
        EXPECT_EQ(json.finish(), std::to_string(value) + "\n");
    }
}

// Whatever bytes a text holds (a user's format can hold any), the string is
// valid JSON and holds no control byte.
TEST(JsonWriter, StringsAreValidJsonWhateverTheirBytes) {
    struct Case {
        std::string bytes;
        std::string body;
        const char* why;
    };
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
    EXPECT_EQ(test_support::fatal_message_of([] {
                  JsonWriter json;
                  json.begin_array();
                  json.finish();
              }),
              "a JSON document left open");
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
