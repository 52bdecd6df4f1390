// Whether a text is one JSON document by the grammar of RFC 8259, in valid
// UTF-8, for the fuzz targets of the programs' --json output. Only checks;
// builds no values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

// Recursive-descent recognizer that walks one cursor, at_, forward over the text and answers only
// yes or no. document() reads a value between blanks; value() picks a rule by the next byte, and
// objects and arrays call back into it one level deeper. Each rule leaves the cursor just past
// what it accepted. A false is passed straight up, with no backtracking, so an object serves for a
// single document() call.
class JsonCheck {
public:
    explicit JsonCheck(std::string_view text) : text_(text) {}

    bool document() {
        blanks();
        if (!value(0)) return false;
        blanks();
        // Leftover bytes refuse the text: in "01" number() stops after the 0, and the 1 is caught
        // here.
        return at_ == text_.size();
    }

private:
    static constexpr int MOST_DEPTH = 64;

    bool more() const { return at_ < text_.size(); }
    // The '\0' at the end matches no rule, so callers need no length check; eat() still asks
    // more() to tell it from a real NUL byte.
    char peek() const { return more() ? text_[at_] : '\0'; }
    bool eat(char c) {
        if (peek() != c || !more()) return false;
        ++at_;
        return true;
    }
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }
    void blanks() {
        while (more() && (peek() == ' ' || peek() == '\n' || peek() == '\t' || peek() == '\r')) ++at_;
    }
    bool digits() {
        const std::size_t from = at_;
        while (more() && peek() >= '0' && peek() <= '9') ++at_;
        return at_ > from;
    }

    bool value(int depth) {
        // Bounds the recursion, and so the stack. The outermost value has depth 0, so a scalar
        // inside 64 arrays passes and one inside 65 is refused.
        if (depth > MOST_DEPTH) return false;
        switch (peek()) {
            case '{': return members(depth);
            case '[': return elements(depth);
            case '"': return string();
            case 't': return word("true");
            case 'f': return word("false");
            case 'n': return word("null");
            default: return number();
        }
    }

    bool members(int depth) {
        eat('{');
        blanks();
        if (eat('}')) return true;
        do {
            blanks();
            // Also refuses a trailing comma, since after it a quote must follow, not a brace.
            if (!string()) return false;
            blanks();
            if (!eat(':')) return false;
            blanks();
            if (!value(depth + 1)) return false;
            blanks();
        } while (eat(','));
        return eat('}');
    }

    bool elements(int depth) {
        eat('[');
        blanks();
        if (eat(']')) return true;
        do {
            blanks();
            if (!value(depth + 1)) return false;
            blanks();
        } while (eat(','));
        return eat(']');
    }

    bool number() {
        eat('-');
        // A leading 0 stands alone; digits() is tried only when the first digit is not 0.
        if (!eat('0') && !digits()) return false;
        if (eat('.') && !digits()) return false;
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (!eat('+')) eat('-');
            if (!digits()) return false;
        }
        return true;
    }

    // One code point of UTF-8 from its lead byte: no overlong form, no
    // surrogate, nothing past U+10FFFF.
    bool code_point() {
        const auto lead = static_cast<std::uint8_t>(text_[at_++]);
        int count = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        if (count < 0 || lead > 0xF4) return false;
        // The mask keeps the lead's payload bits: E2 82 AC has count 2 and mask 0x0F, giving 2,
        // then 0x82, then 0x20AC.
        std::uint32_t point = lead & (0x3Fu >> count);
        for (int i = 0; i < count; ++i) {
            if (!more() || (static_cast<std::uint8_t>(peek()) & 0xC0) != 0x80) return false;
            point = (point << 6) | (static_cast<std::uint8_t>(text_[at_++]) & 0x3Fu);
        }
        const std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        // Too small a point for its length is an overlong form: C0 80 gives 0, below 0x80.
        return point >= smallest[count] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
    }

    bool string() {
        if (!eat('"')) return false;
        while (more()) {
            const auto c = static_cast<std::uint8_t>(peek());
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                if (!code_point()) return false;
                continue;
            }
            ++at_;
            if (c != '\\') continue;
            const char escaped = peek();
            ++at_;
            // Four hex digits suffice; surrogate escapes are not checked for pairing.
            if (escaped == 'u') {
                for (int i = 0; i < 4; ++i) {
                    const char h = peek();
                    if (!((h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F'))) return false;
                    ++at_;
                }
            } else if (std::string_view("\"\\/bfnrt").find(escaped) == std::string_view::npos) {
                return false;
            }
        }
        return false;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

inline bool is_json_document(std::string_view text) { return JsonCheck(text).document(); }

}  // namespace fuzz
