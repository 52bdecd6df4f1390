/*
 * Builds a document by appending to one string from left to right. Every key and value first
 * passes through before_value, which takes the comma, line break and indentation from the
 * innermost entry of levels_, while after_key_ tells it that a key has just done this. Opening and
 * closing brackets push and pop those entries, and finish gives the text away once none is left. A
 * second outermost value, an unmatched close or an unclosed document ends in the fatal error.
 */
#include "documents/json_writer.hpp"

#include <charconv>
#include <cmath>
#include <utility>

#include "api/failure.hpp"
#include "api/number.hpp"
#include "api/utf8.hpp"

namespace lunisol::documents {

namespace {

constexpr std::string_view REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

}  // namespace

void append_json_string_body(std::string& out, std::string_view bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    while (!bytes.empty()) {
        const auto byte = static_cast<unsigned char>(bytes.front());
        if (byte >= 0x80) {
            // A length of 0 means that no valid sequence starts here. Only one byte is then
            // skipped, so decoding resumes at the next one and a valid character after a stray
            // byte survives.
            const std::size_t length = api::utf8_sequence_length(bytes);
            if (length == 0) {
                out.append(REPLACEMENT_CHARACTER);
                bytes.remove_prefix(1);
            } else {
                out.append(bytes.substr(0, length));
                bytes.remove_prefix(length);
            }
            continue;
        }
        bytes.remove_prefix(1);
        switch (byte) {
            case '"': out.append("\\\""); break;
            case '\\': out.append("\\\\"); break;
            case '\n': out.append("\\n"); break;
            case '\t': out.append("\\t"); break;
            case '\r': out.append("\\r"); break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    out.append("\\u00");
                    out.push_back(HEX[byte >> 4]);
                    out.push_back(HEX[byte & 15]);
                } else {
                    out.push_back(static_cast<char>(byte));
                }
        }
    }
}

void JsonWriter::newline_and_indent(std::size_t depth) {
    text_.push_back('\n');
    text_.append(2 * depth, ' ');
}

void JsonWriter::before_value() {
    // The key already wrote the separator, so its value follows on the same line. Clearing the
    // flag lets the next key get its comma.
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (levels_.empty()) {
        if (!text_.empty()) api::on_fatal_error("a JSON document holds one value");
        return;
    }
    Level& level = levels_.back();
    if (!level.empty) text_.push_back(',');
    if (level.layout == Layout::Block) {
        // The number of open levels is the depth of the value: inside the outermost object it is
        // 1, which indents by two blanks.
        newline_and_indent(levels_.size());
    } else if (!level.empty) {
        text_.push_back(' ');
    }
    level.empty = false;
}

void JsonWriter::key(std::string_view name) {
    before_value();
    text_.push_back('"');
    append_json_string_body(text_, name);
    text_.append("\": ");
    after_key_ = true;
}

void JsonWriter::open(char bracket, Layout layout) {
    // The separator belongs to the enclosing level, so it is written before the new level is
    // pushed.
    before_value();
    text_.push_back(bracket);
    // Inside an inline value everything stays on its line.
    const bool inside_inline = !levels_.empty() && levels_.back().layout == Layout::Inline;
    levels_.push_back({inside_inline ? Layout::Inline : layout, true});
}

void JsonWriter::close(char bracket) {
    if (levels_.empty()) api::on_fatal_error("a JSON value closed that was not opened");
    const Level level = levels_.back();
    levels_.pop_back();
    // The level is popped first, so the bracket lines up with the line that opened it. An empty
    // value closes at once, as "{}" or "[]".
    if (!level.empty && level.layout == Layout::Block) newline_and_indent(levels_.size());
    text_.push_back(bracket);
}

void JsonWriter::begin_object(Layout layout) { open('{', layout); }
void JsonWriter::end_object() { close('}'); }
void JsonWriter::begin_array(Layout layout) { open('[', layout); }
void JsonWriter::end_array() { close(']'); }

void JsonWriter::string(std::string_view value) {
    before_value();
    text_.push_back('"');
    append_json_string_body(text_, value);
    text_.push_back('"');
}

void JsonWriter::number(std::int64_t value) {
    before_value();
    // The longest value, the lowest 64-bit integer, takes 20 characters with its sign, so the
    // conversion always fits.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, result.ptr);
}

void JsonWriter::number(double value) {
    if (!std::isfinite(value)) api::on_fatal_error("a JSON number is finite");
    before_value();
    text_.append(api::shortest_decimal(value).text());
}

void JsonWriter::boolean(bool value) {
    before_value();
    text_.append(value ? "true" : "false");
}

void JsonWriter::null() {
    before_value();
    text_.append("null");
}

std::string JsonWriter::finish() {
    if (!levels_.empty() || text_.empty()) api::on_fatal_error("a JSON document left open");
    text_.push_back('\n');
    // The text is moved out, so finish is the last call on a document.
    return std::move(text_);
}

}  // namespace lunisol::documents
