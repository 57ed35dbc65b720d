#pragma once

#include "app/settings.hpp"
#include "io/console.hpp"

namespace planform {

// Returned by read_options when the command line asks for a run.
inline constexpr int kRunTheCalculator = -1;

// Reads the command line into settings, with the C library's getopt_long. Returns
// kRunTheCalculator, or the exit status to end with at once: 0 after --help or --version
// (written to out), 2 after a usage error (told on errors), 1 if out could not be written.
// The console is borrowed to write out; it is left to be opened again.
int read_options(int argc, char* argv[], Settings& settings, Console& console, ByteSink out,
                 ByteSink errors);

}  // namespace planform
