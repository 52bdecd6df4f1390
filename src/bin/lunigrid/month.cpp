/*
 * Splits one formatted date into its six fields in a single pass.
 */
#include "month.hpp"

#include <string>

namespace lunisol::lunigrid {

DateFields date_fields(const CalendarDate& date) {
    const std::string text = format_date("%h:%y:%m:%d:%c:%b", date);
    DateFields fields;
    std::size_t field = 0;
    for (const char c : text) {
        // The bound keeps any further colon inside the last field.
        if (c == ':' && field + 1 < fields.fields.size()) {
            ++field;
        } else {
            fields.fields[field].push_back(c);
        }
    }
    return fields;
}

}  // namespace lunisol::lunigrid
