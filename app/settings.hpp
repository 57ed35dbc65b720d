#pragma once

#include <cstddef>
#include <limits>
#include <optional>

#include "geometry/stability.hpp"
#include "io/console.hpp"
#include "model/wing_results.hpp"

namespace planform {

// How the results are written: the report for people, or a line per wing for programs.
enum class OutputFormat { text, csv, json };

struct OutputKind;  // see app/output_target.hpp
struct Settings;

// What the command line asked for, read once at the start and handed to the run. With no
// options at all the run is the plain dialogue and its report.
struct Settings {
    bool quiet = false;    // no prompts: the input is read as a wing file
    bool warnings = true;  // what looks typed wrong in a wing file, told on standard error
    bool details = false;  // the five lines of where the mean aerodynamic chord lies
    bool balance = false;  // the balance point line
    float balance_percent = 0;
    bool panels = false;  // each panel's measures, after the wing's
    // Each panel's measures computed for a caller that shows them itself (the page), not
    // printed.
    bool panels_recorded = false;
    // The stability estimate for every wing (--neutral-point, implied by --tail and
    // --static-margin), the tail every wing without one of its own gets (--tail=FILE), the
    // balance point for a static margin, and the tail's efficiency.
    bool neutral_point = false;
    const char* tail_path = nullptr;
    bool static_margin = false;
    float static_margin_percent = 0;
    // A second margin (-m P1,P2): the forward and aft balance points of a range.
    bool static_margin_range = false;
    float static_margin_second_percent = 0;
    float tail_efficiency = kDefaultTailEfficiency;
    // The height above the wing's plane of every tail whose tail line gives none (a wing
    // file's bare "tail", or the file of --tail without one): --tail-height, or 0.
    float tail_height = 0;
    // The Y of the plane of symmetry (--symmetry-plane); NaN: through each wing's root station.
    float symmetry_plane = std::numeric_limits<float>::quiet_NaN();
    // Where the outputs measure X from (--frame).
    XFrame x_frame = XFrame::first_station;
    // Whether --tail-efficiency and --tail-height were given: the run says when one acted on
    // no tail.
    bool tail_efficiency_given = false;
    bool tail_height_given = false;
    // How the neutral point is found (--method), and the lattice's density (--lattice),
    // chosen from each airplane where it is not given.
    NeutralPointMethod method = NeutralPointMethod::lattice;
    std::optional<LatticeDensity> lattice_density;
    // The design lift coefficient the incidences that trim are sought at (--trim-lift), and a
    // folder of airfoil files looked in after the wing file's own (--airfoils).
    bool trim_lift = false;
    float trim_lift_coefficient = 0;
    const char* airfoils_path = nullptr;
    // Whether a station's airfoil file may be read at all: not on the page, which has no files.
    bool airfoil_files = true;
    OutputFormat format = OutputFormat::text;  // csv and json are always quiet
    const char* svg_path = nullptr;            // the drawing goes here, if set
    // --svg=-: the drawing on standard output, in place of the report (svg_path is then "-").
    bool svg_to_output = false;
    bool svg_both_halves = false;  // the drawing's other half beside the side typed
    // Or here, for a caller that keeps the drawing in memory (the web page); it outranks
    // svg_path.
    ByteSink* svg_sink = nullptr;
    // How a drawing asked for by path is written: the program's whole-file writer, which
    // returns 0 or an error number. The page has no file system and leaves it unset; a
    // drawing by path then fails as a file system that refuses it would (ENOTSUP).
    int (*write_file)(const char* path, const char* data, std::size_t length) = nullptr;
    // Whether a file the run writes by path may not be written, as app/output_target.hpp
    // checks it (each wing's AVL file, named as it comes): true once errors has said why. Set
    // by main with write_file; unset (the page), nothing is refused, and the write then fails
    // as above.
    bool (*refuses_target)(const char* path, const Settings& settings, const OutputKind& kind,
                           ByteSink& errors) = nullptr;
    // The AVL file of each wing (--avl=FILE), written after its report; "%d" in it is the
    // wing's number in the run.
    const char* avl_path = nullptr;
    // --avl=-: the AVL file on standard output, in place of the report (avl_path is then "-").
    // Standard output holds one of them: never with svg_to_output.
    bool avl_to_output = false;
    // The masses of the finished model (--masses=FILE, "-" standard input): the centre of
    // gravity now, after each wing's report; the places ballast may go (--ballast-at), in the
    // order given, and the ballast at each that brings it to the target (-m, else -b).
    const char* masses_path = nullptr;
    // Or these bytes, for a caller that keeps the masses in memory (the page); they outrank
    // masses_path, and their messages name no file.
    const char* masses_text = nullptr;
    std::size_t masses_length = 0;
    float ballast_at[kMaxBallastPlaces] = {};
    int ballast_count = 0;
    // The wing files to read, in order, as given ("-" is standard input); none: standard
    // input, without a name in the messages.
    char* const* files = nullptr;
    int file_count = 0;
};

// Whether a file the run writes (--svg=-, --avl=-) takes standard output from the report.
inline bool output_takes_report_place(const Settings& settings) {
    return settings.svg_to_output || settings.avl_to_output;
}

}  // namespace planform
