// The calculator as a WebAssembly module for the web page: the page writes the wing's text
// (the panel count, then one line per station with its three values) and the balance
// percentage into buffers in linear memory, asks for a run, and reads back what the console
// program would have printed and drawn. The run is the console's own, from the reading of the
// options to the report; only its source and sinks are memory instead of descriptors.

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "app/options.hpp"
#include "app/run.hpp"
#include "drawing/svg_drawing.hpp"
#include "input/number_scan.hpp"
#include "io/console.hpp"

namespace planform {
namespace {

// Room for the wing's text: thirty values of a few hundred characters each, far more than
// anyone types; the page refuses a longer wing rather than cutting it.
constexpr std::size_t kWingCapacity = 64 * 1024;
// The balance percentage as typed, with its terminating zero.
constexpr std::size_t kBalanceCapacity = 1024;
// The report is ten lines of well under a hundred bytes each; a message is at most the
// Message buffer of 2 KiB and the usage line after it.
constexpr std::size_t kReportCapacity = 4 * 1024;
constexpr std::size_t kErrorsCapacity = 4 * 1024;

// File scope, so the console's large buffers are neither on the stack nor on the heap.
Console console;

char wing_text[kWingCapacity];
char balance_text[kBalanceCapacity];

// Bytes collected from a sink; a write that does not fit fails as a full disk would, so the
// run reports it instead of the page showing a cut report.
struct Collected {
    char* data;
    std::size_t capacity;
    std::size_t length;
};
char report_bytes[kReportCapacity];
char error_bytes[kErrorsCapacity];
char drawing_bytes[kDrawingCapacity];
Collected report{report_bytes, kReportCapacity, 0};
Collected errors{error_bytes, kErrorsCapacity, 0};
Collected drawing{drawing_bytes, kDrawingCapacity, 0};

long collect(ByteSink& self, const char* data, std::size_t length) {
    auto& into = *static_cast<Collected*>(self.context);
    if (length > into.capacity - into.length) {
        errno = ENOSPC;
        return -1;
    }
    std::memcpy(into.data + into.length, data, length);
    into.length += length;
    return static_cast<long>(length);
}

ByteSink sink_into(Collected& into) {
    return ByteSink{collect, -1, &into};
}

}  // namespace
}  // namespace planform

using namespace planform;

extern "C" {

// Where the page writes the wing's text, and how much room there is.
__attribute__((export_name("wing_text"))) char* wing_text_buffer() {
    return wing_text;
}
__attribute__((export_name("wing_capacity"))) std::size_t wing_capacity() {
    return kWingCapacity;
}
// Where the page writes the balance percentage, zero-terminated.
__attribute__((export_name("balance_text"))) char* balance_text_buffer() {
    return balance_text;
}
__attribute__((export_name("balance_capacity"))) std::size_t balance_capacity() {
    return kBalanceCapacity;
}

// Whether the first length bytes of the wing buffer are one number and nothing else, in the
// grammar of a value of a wing file: the page asks this of each field on its own, so that it
// can mark every field that is wrong at once, where the run stops at the first.
__attribute__((export_name("is_number"))) int is_number(std::size_t length) {
    if (length == 0 || Console::is_white_space(static_cast<unsigned char>(wing_text[0]))) {
        return 0;
    }
    TextCursor text(std::string_view(wing_text, length));
    ParsedDecimal number;
    return scan_real(text, number) == Scan::number && text.at_end();
}

// One run of `planform -q --details` (and `--balance=` the balance text, if with_balance) on
// the first length bytes of the wing buffer, and if with_drawing the drawing kept as `--svg`
// would write it. Returns the exit status the program would end with.
__attribute__((export_name("run"))) int run(std::size_t length, int with_balance,
                                            int with_drawing) {
    static char program[] = "planform";
    static char quiet[] = "--quiet";
    static char details[] = "--details";
    static char balance_option[sizeof "--balance=" + kBalanceCapacity] = "--balance=";
    std::memcpy(balance_option + sizeof "--balance=" - 1, balance_text, kBalanceCapacity);
    balance_option[sizeof balance_option - 1] = '\0';
    char* argv[] = {program, quiet, details, balance_option, nullptr};
    const int argc = with_balance ? 4 : 3;

    report.length = errors.length = drawing.length = 0;
    Settings settings;
    const int status =
        read_options(argc, argv, settings, console, sink_into(report), sink_into(errors));
    if (status != kRunTheCalculator) return status;
    ByteSink drawing_sink = sink_into(drawing);
    if (with_drawing) settings.svg_sink = &drawing_sink;
    MemoryText source{wing_text, length};
    console.open(memory_source(source), sink_into(report));
    return run_planform(console, sink_into(errors), settings);
}

// What the last run printed on standard output and standard error, and the drawing.
__attribute__((export_name("report"))) const char* report_data() {
    return report.data;
}
__attribute__((export_name("report_length"))) std::size_t report_length() {
    return report.length;
}
__attribute__((export_name("errors"))) const char* errors_data() {
    return errors.data;
}
__attribute__((export_name("errors_length"))) std::size_t errors_length() {
    return errors.length;
}
__attribute__((export_name("drawing"))) const char* drawing_data() {
    return drawing.data;
}
__attribute__((export_name("drawing_length"))) std::size_t drawing_length() {
    return drawing.length;
}

}  // extern "C"
