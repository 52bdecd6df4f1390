#include "api/failure.hpp"

#include "api/host.hpp"

namespace lunisol::api {

namespace {

[[noreturn]] void report_and_exit(std::string_view text, int code, std::string_view reason) {
    host_write(STDERR_HANDLE, text.data(), text.size());
    exit_process(code, reason);
}

}  // namespace

void on_fatal_error(std::string_view message) {
    report_and_exit(FATAL_ERROR_TEXT, FATAL_ERROR_EXIT_CODE, message);
}

void on_allocation_failure(std::size_t /*size*/, std::size_t /*alignment*/) {
    report_and_exit(ALLOCATION_FAILURE_TEXT, ALLOCATION_FAILURE_EXIT_CODE, {});
}

}  // namespace lunisol::api
