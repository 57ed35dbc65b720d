#include <signal.h>
#include <unistd.h>

#include "console.hpp"
#include "options.hpp"
#include "planform.hpp"

namespace {

// File scope, so the buffers are neither on the stack nor on the heap.
Console console;

}  // namespace

int main(int argc, char* argv[]) {
    // A reader that goes away is a failed write, reported and ended with status 1 like any
    // other, rather than a silent death by signal.
    signal(SIGPIPE, SIG_IGN);
    Settings settings;
    const int status = read_options(argc, argv, settings, console, descriptor_sink(STDOUT_FILENO),
                                    descriptor_sink(STDERR_FILENO));
    if (status != kRunTheDialogue) return status;
    console.open(descriptor_source(STDIN_FILENO), descriptor_sink(STDOUT_FILENO));
    return run_planform(console, descriptor_sink(STDERR_FILENO), settings);
}
