// A JSON document built in one text: the programs' --json output and the
// page's answers, written alike.
//
// Laid out as jq prints a document, two blanks per level, except that an
// object or array opened as Inline stands on one line ("{"day": 0, ...}"),
// which keeps long lists of small records readable. Strings are written as
// valid JSON whatever bytes they hold: quotes, backslashes and control bytes
// (the escape byte among them) are escaped, and a byte that is not part of
// valid UTF-8 becomes U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lunisol::documents {

class InstantClock;

class JsonWriter {
public:
    enum class Layout : std::uint8_t { Block, Inline };

    // Inside an object every value follows its key; in an array values
    // follow one another.
    void key(std::string_view name);

    void begin_object(Layout layout = Layout::Block);
    void end_object();
    void begin_array(Layout layout = Layout::Block);
    void end_array();

    void string(std::string_view value);
    void number(std::int64_t value);
    void number(std::int32_t value) { number(static_cast<std::int64_t>(value)); }
    // The shortest decimal text that reads back as the same double
    // (api::shortest_decimal, the same in every build). JSON has no
    // infinities and no NaN: writing one is the fatal error.
    void number(double value);
    void boolean(bool value);
    void null();

    // A key and its value, in one call.
    template <typename Value>
    void field(std::string_view name, const Value& value) {
        key(name);
        if constexpr (std::is_convertible_v<const Value&, std::string_view>) {
            string(value);
        } else {
            number(value);
        }
    }

    // The document and a line end, once the outermost value is closed.
    std::string finish();

    // The clock whose time every instant of the document adds
    // (calendar_values.hpp); none unless one is set.
    void set_instant_clock(const InstantClock* clock) { instant_clock_ = clock; }
    const InstantClock* instant_clock() const { return instant_clock_; }

private:
    struct Level {
        Layout layout;
        bool empty;
    };

    // The separator and indentation before a value or a key.
    void before_value();
    void open(char bracket, Layout layout);
    void close(char bracket);
    void newline_and_indent(std::size_t depth);

    std::string text_;
    std::vector<Level> levels_;
    bool after_key_ = false;
    const InstantClock* instant_clock_ = nullptr;
};

// The bytes as a JSON string body (without the quotes), appended to `out`.
void append_json_string_body(std::string& out, std::string_view bytes);

}  // namespace lunisol::documents
