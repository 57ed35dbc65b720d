#include "planform.hpp"

#include <cstdint>
#include <cstring>

#include "../geometry/area_chord.hpp"
#include "../geometry/mean_aero_center.hpp"
#include "../geometry/planform_measures.hpp"
#include "../geometry/stations.hpp"
#include "dialogue.hpp"
#include "message.hpp"
#include "program_output.hpp"
#include "report.hpp"
#include "../drawing/svg_drawing.hpp"
#include "whole_file.hpp"

namespace {

// The planform state of the run: the station table and the results record.
float station_y[MAX_STATIONS];
float station_x_le[MAX_STATIONS];
float station_x_te[MAX_STATIONS];
std::int32_t station_count;

float wing_area;
float mean_aero_center;
float mean_chord;
float mean_aero_chord;

// What the options add: the shape of the wing, where its mean aerodynamic chord lies and
// the balance point.
WingMeasures measures;

// The drawing is built here, neither on the stack nor on the heap.
char drawing[kDrawingCapacity];

void clear_state() {
    std::memset(station_y, 0, sizeof station_y);
    std::memset(station_x_le, 0, sizeof station_x_le);
    std::memset(station_x_te, 0, sizeof station_x_te);
    station_count = 0;
    wing_area = mean_aero_center = mean_chord = mean_aero_chord = 0;
    measures = WingMeasures{};
}

int fail(ByteSink& errors, Message& message) {
    message.send(errors);
    return 1;
}

int fail_on_trouble(Console& console, ByteSink& errors) {
    Message message;
    return fail(errors, message.append_trouble(console));
}

// Why the dialogue ended without a wing.
int fail_dialogue(Console& console, ByteSink& errors, bool quiet, Message& rejection) {
    if (console.stopped()) return fail_on_trouble(console, errors);
    if (!rejection.empty()) return fail(errors, rejection);
    if (!quiet) {
        // Ends the half-answered prompt's line before the message.
        console.write("\n");
        if (!console.flush()) return fail_on_trouble(console, errors);
    }
    Message message;
    return fail(errors, message.append("input ended before the wing was complete"));
}

// The options' measures, from the stations and the stored results.
void compute_measures(const Settings& settings) {
    measures.span = compute_span(station_y, station_count);
    measures.aspect_ratio = compute_aspect_ratio(measures.span, wing_area);
    measures.taper_ratio = compute_taper_ratio(station_x_le, station_x_te, station_count);
    measures.mean_aero_chord_y =
        compute_mean_aero_chord_y(station_x_le, station_x_te, station_y, wing_area, station_count);
    measures.mean_aero_chord_le = compute_mean_aero_chord_le(mean_aero_center, mean_aero_chord);
    measures.balance_x = compute_balance_point(measures.mean_aero_chord_le, mean_aero_chord,
                                               settings.balance_percent);
}

// The record every output reads, over the run's state.
WingResults results_of_the_wing(const Settings& settings) {
    WingResults results;
    results.station_y = station_y;
    results.station_x_le = station_x_le;
    results.station_x_te = station_x_te;
    results.station_count = station_count;
    results.wing_area = wing_area;
    results.mean_aero_center = mean_aero_center;
    results.mean_aero_chord = mean_aero_chord;
    results.mean_chord = mean_chord;
    results.measures = measures;
    results.balance = settings.balance;
    results.balance_percent = settings.balance_percent;
    return results;
}

void report(const WingResults& results, const Settings& settings, Console& console) {
    switch (settings.format) {
        case OutputFormat::text:
            print_results(wing_area, mean_aero_center, mean_aero_chord, mean_chord, console,
                          settings.quiet);
            print_option_lines(results, settings.details, console);
            break;
        case OutputFormat::csv:
            write_csv_header(settings.balance, console);
            write_csv_line(results, console);
            break;
        case OutputFormat::json:
            write_json_line(results, console);
            break;
    }
}

int draw(const WingResults& results, ByteSink& errors, const Settings& settings) {
    const char* reason = nullptr;
    const std::size_t length = draw_wing_svg(results, drawing, reason);
    Message message;
    if (length == 0) return fail(errors, message.append("cannot draw this wing: ").append(reason));
    if (settings.svg_sink != nullptr) {
        send_text(*settings.svg_sink, drawing, length);
        return 0;
    }
    if (const int error = write_whole_file(settings.svg_path, drawing, length); error != 0) {
        message.append("cannot write ").append_argument(settings.svg_path);
        return fail(errors, message.append_reason(error));
    }
    return 0;
}

}  // namespace

int run_planform(Console& console, ByteSink errors, const Settings& settings) {
    clear_state();
    Message rejection;
    station_count =
        read_stations(station_x_le, station_x_te, station_y, console, settings.quiet, rejection);
    if (station_count == 0) return fail_dialogue(console, errors, settings.quiet, rejection);

    wing_area = compute_wing_area(station_x_le, station_x_te, station_y, station_count);
    mean_aero_center =
        compute_mean_aero_center(station_x_le, station_x_te, station_y, wing_area, station_count);
    mean_chord = static_cast<float>(compute_mean_chord(station_y, wing_area, station_count));
    mean_aero_chord =
        compute_mean_aero_chord(station_x_le, station_x_te, station_y, wing_area, station_count);

    // What only the options show is computed only when one of them asks for it.
    const bool drawn = settings.svg_path != nullptr || settings.svg_sink != nullptr;
    if (settings.details || settings.balance || drawn || settings.format != OutputFormat::text) {
        compute_measures(settings);
    }
    const WingResults results = results_of_the_wing(settings);
    report(results, settings, console);
    if (!console.flush()) return fail_on_trouble(console, errors);

    if (drawn) return draw(results, errors, settings);
    return 0;
}
