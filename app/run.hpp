#pragma once

#include "app/options.hpp"
#include "app/settings.hpp"
#include "drawing/svg_drawing.hpp"
#include "input/mass_file.hpp"
#include "input/wing_file_refusal.hpp"
#include "io/console.hpp"
#include "io/warning_buffer.hpp"
#include "model/wing_results.hpp"

namespace planform {

// One run of the calculator on an opened console: the dialogue and its one wing, or, quiet,
// every wing of the wing files the settings name (standard input, the console's source, if
// they name none); the computations, the reports with the lines the settings ask for, and
// the drawing. Trouble is told on errors, a sink for one-line messages. Returns the exit
// status: 0 once everything asked for has been written, 1 if the input ended before a wing
// was complete, a file could not be read or held a bad line, writing failed, or the wing
// could not be drawn.
//
// A caller that shows more than the run writes (the page) passes records: it then holds the
// first wing file's refusal and the drawing's, as records, beside the messages, and the
// record of the first wing read, which it shows further from.
struct RunRecords {
    bool wing_file = false;  // a wing file was refused; wing_file_refusal says how
    WingFileRefusal wing_file_refusal;
    DrawingRefusal drawing = DrawingRefusal::none;
    bool masses = false;  // the masses were refused; masses_refusal says how
    MassFileRefusal masses_refusal;
    bool wing_read = false;  // a wing was read, and computed
    bool has_wing = false;   // and it was reported: wing is its record (not a canard's)
    WingResults wing;
};

// What a run asks of each wing, decided once from the settings at its start: what each
// wing's computation is asked for (what the outputs show, no more) and what is written.
struct RunPlan {
    ResultsWanted wanted;
    OutputFormat format = OutputFormat::text;
    bool details = false;  // the report's lines of where the mean aerodynamic chord lies
    bool panels = false;   // the panel tables
    bool drawn = false;    // a drawing, to a file or to the settings' sink
    bool report = true;    // the text report, but where a file takes standard output (-)
    bool avl = false;      // an AVL file of each wing
    bool one_avl = false;  // in one file, its name without a wing's number
    bool warnings = true;  // of what looks typed wrong, after each wing's report
    // The masses of the finished model, once read (wanted.masses points at their sums), and
    // the file they came from, which the warnings of far parts name.
    const MassReading* masses = nullptr;
    const char* masses_path = nullptr;  // nullptr for masses kept in memory
};
RunPlan plan_run(const Settings& settings);

// The room a run works in beyond its console, held by the run's caller for as long as the run:
// the drawing as it is built, the warnings held for standard error, and the console a tail's
// file (--tail) and then the masses' (--masses) are read with, so that the run's own stays as
// it was opened. Some 290 KiB, kept
// off the heap and out of the steps' frames: main keeps it in its own frame, the page in its
// module's memory.
struct RunRoom {
    char drawing[kDrawingCapacity];
    WarningBuffer warnings;
    Console tail_console;
    Sections tail_sections;  // of --tail's stations
};

int run_planform(Console& console, RunRoom& room, ByteSink errors,
                 const Settings& settings = Settings{}, RunRecords* records = nullptr);

// Answers a command line that asks for no run: the help or the version on out, or the usage
// error on errors and how to learn more. Returns the exit status to end with: 0 after the
// help or the version, 2 after a usage error, 1 if out could not be written. The console is
// borrowed to write out; it is left to be opened again.
int answer_options(const OptionsRead& read, Console& console, ByteSink out, ByteSink errors);

}  // namespace planform
