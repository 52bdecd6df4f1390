/*
 * Composes each report from fixed text and the two settings kept here, writes it to standard error
 * through the host and ends the process. The settings are read when a report fires, so they count
 * only if made beforehand.
 */
#include "api/failure.hpp"

#include "api/host.hpp"

namespace lunisol::api {

namespace {

std::string_view report_name;
bool colour_kept = false;

// The report is written with one host call where it fits, without taking
// memory: the memory may be what ran out.
class ReportBuffer {
public:
    void append(std::string_view text) {
        for (const char c : text) {
            // The buffer empties only when a further byte arrives, so a report of exactly 512
            // bytes takes one host call and one of 513 takes two.
            if (used_ == sizeof bytes_) flush();
            bytes_[used_++] = c;
        }
    }
    void flush() {
        host_write(STDERR_HANDLE, bytes_, used_);
        used_ = 0;
    }

private:
    char bytes_[512];
    std::size_t used_ = 0;
};

}  // namespace

void name_failure_reports(std::string_view program) { report_name = program; }

std::string_view failure_report_name() { return report_name; }

void keep_failure_report_colour(bool keep) { colour_kept = keep; }

bool failure_reports_in_colour() { return colour_kept || !host_environment_set("NO_COLOR"); }

void on_fatal_error(std::string_view message) {
    ReportBuffer report;
    report.append(failure_reports_in_colour() ? FATAL_ERROR_TEXT : PLAIN_FATAL_ERROR_TEXT);
    if (!message.empty()) {
        if (!report_name.empty()) {
            report.append(report_name);
            report.append(": ");
        }
        report.append(message);
        report.append("\n");
    }
    // ReportBuffer has no destructor that writes, so without this call the bytes still held would
    // be lost at the exit.
    report.flush();
    exit_process(FATAL_ERROR_EXIT_CODE, message);
}

void on_allocation_failure(std::size_t /*size*/, std::size_t /*alignment*/) {
    const std::string_view text = failure_reports_in_colour() ? ALLOCATION_FAILURE_TEXT : PLAIN_ALLOCATION_FAILURE_TEXT;
    host_write(STDERR_HANDLE, text.data(), text.size());
    exit_process(ALLOCATION_FAILURE_EXIT_CODE);
}

}  // namespace lunisol::api
