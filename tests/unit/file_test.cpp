/*
 * Exercises the file readers against real files: whole content as bytes, content parsed as a
 * number, and the clock reading. A failed read_file yields no value, while read_number_file turns
 * failure into 0.0, so its callers cannot tell a failure from a stored zero.
 */
#include "api/fs/file.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

namespace api = lunisol::api;

namespace {

// Holds content in a uniquely named file for the length of a scope; the destructor removes it, so
// the path must not be used after that.
class TemporaryFile {
   public:
    explicit TemporaryFile(const std::string& content) {
        // mkstemp overwrites the X characters in place, so the name has to be a writable array and
        // is copied to path_ only afterwards.
        char name[] = "/tmp/lunisol-file-XXXXXX";
        const int fd = mkstemp(name);
        // The ASSERT macros return from the function and cannot be used in a constructor, hence
        // EXPECT.
        EXPECT_GE(fd, 0);
        path_ = name;
        EXPECT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
        close(fd);
    }
    ~TemporaryFile() { unlink(path_.c_str()); }
    const std::string& path() const { return path_; }

   private:
    std::string path_;
};

TEST(ReadNumberFile, ClockContents) {
    struct Case {
        std::string content;
        double value;
        const char* why;
    };
    // The literal with \xff is split because a hex escape would otherwise take in the digits that
    // follow.
    const Case cases[] = {
        {"1700000000", 1700000000.0, "plain seconds"},
        {"1700000000.75", 1700000000.75, "fraction kept; the caller truncates"},
        {"1700000000\n", 0.0, "no trimming: a trailing line feed fails the parse"},
        {"", 0.0, "empty text is not a number"},
        {"17\xff" "00", 0.0, "not UTF-8"},
        {"\xc3\xa9", 0.0, "UTF-8 but not a number"},
        {"-86400", -86400.0, "before 1970"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TemporaryFile file(c.content);
        EXPECT_EQ(api::read_number_file(file.path()), c.value);
    }
    EXPECT_EQ(api::read_number_file("/tmp/lunisol-no-such-file/clock"), 0.0);
    EXPECT_EQ(api::read_number_file("/tmp"), 0.0);  // a directory opens, but reads nothing
}

TEST(ReadFile, WholeContentOrNothing) {
    TemporaryFile empty("");
    const std::optional<api::Bytes> none = api::read_file(empty.path());
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());

    // The explicit length of 9 keeps the bytes after the NUL; without it the string would end at
    // "moon".
    const std::string bytes("moon\0sun\n", 9);
    TemporaryFile some(bytes);
    const std::optional<api::Bytes> all = api::read_file(some.path());
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(std::string(all->data(), all->size()), bytes);

    // An entry that reports size 0 gets one read of length 0, whatever it holds.
    const std::optional<api::Bytes> proc = api::read_file("/proc/self/stat");
    ASSERT_TRUE(proc.has_value());
    EXPECT_TRUE(proc->empty());

    EXPECT_FALSE(api::read_file("/tmp/lunisol-no-such-file").has_value());
    // A C string would stop at the NUL and name /tmp, which exists; the whole six-byte path must
    // yield nothing.
    EXPECT_FALSE(api::read_file(std::string_view("/tmp\0x", 6)).has_value());
}

double real_time_now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

TEST(ReadClockEpoch, StandInClockFollowsTheSystemClock) {
    // The real-time clock itself, not time(), which may lag it by a tick.
    const double before = real_time_now();
    // Read between the two samples, so the result has to fall within their bracket.
    const double clock = api::read_clock_epoch();
    const double after = real_time_now();
    // Six decimals, cut: at most a microsecond below the reading.
    EXPECT_GE(clock, before - 1e-6);
    // No slack is needed above, since cutting decimals can only lower the value.
    EXPECT_LE(clock, after);
    // Keeps the bracket narrow enough for the two bounds to mean something.
    EXPECT_LT(after - before, 1.0);
}

}  // namespace
