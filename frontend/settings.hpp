#pragma once

#include "console.hpp"

// How the results are written: the report for people, or a line per wing for programs.
enum class OutputFormat { text, csv, json };

// What the command line asked for, read once at the start and handed to the run. With no
// options at all the run is the plain dialogue and its report.
struct Settings {
    bool quiet = false;    // no prompts: the input is read as a wing file
    bool details = false;  // the five lines of where the mean aerodynamic chord lies
    bool balance = false;  // the balance point line
    float balance_percent = 0;
    OutputFormat format = OutputFormat::text;  // csv and json are always quiet
    const char* svg_path = nullptr;            // the drawing goes here, if set
    // Or here, for a caller that keeps the drawing in memory (the web page); it outranks
    // svg_path.
    ByteSink* svg_sink = nullptr;
    // The wing files to read, in order, as given ("-" is standard input); none: standard
    // input, without a name in the messages.
    char* const* files = nullptr;
    int file_count = 0;
};
