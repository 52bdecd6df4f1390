// The calendar's own fatal errors, inside liblunisol: a call of the
// calendar that the door's checks would have refused ends in a
// std::logic_error naming its fault, and the program goes on; the programs'
// archives end the process there instead (tests/unit and tests/hosted).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "calendar/lunisol.hpp"

namespace lunisol::calendar {
namespace {

TEST(LibraryFatalError, IsThrownAndTheCallerGoesOn) {
    struct Case {
        Timestamp instant;
        double longitude;
        const char* what;
    };
    const Case cases[] = {
        {LAST_PLACED_INSTANT + 86400 * 400, 13.4, "lunisol: too far ahead in time"},
        {-20000000000, 13.4, "lunisol: too far back in time"},
        {1700000000, 200, "lunisol: longitude outside [-180, 180]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            (void)format_date("%h%y-%m-%d", c.instant, c.longitude);
            ADD_FAILURE() << "returned";
        } catch (const std::logic_error& fault) {
            EXPECT_EQ(std::string(fault.what()), c.what);
        }
        EXPECT_EQ(format_date("%h%y-%m-%d %c:%b", 1700000000, 13.4), "0123-11-01 97:39");
    }
}

}  // namespace
}  // namespace lunisol::calendar
