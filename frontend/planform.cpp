#include "planform.hpp"

#include <cstdint>
#include <cstring>

#include "../geometry/area_chord.hpp"
#include "../geometry/mean_aero_center.hpp"
#include "../geometry/planform_measures.hpp"
#include "../geometry/stations.hpp"
#include "dialogue.hpp"
#include "message.hpp"
#include "report.hpp"
#include "svg_drawing.hpp"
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

// What the options add: the shape of the wing and where its mean aerodynamic chord lies.
float span;
float aspect_ratio;
float taper_ratio;
float mean_aero_chord_y;
float mean_aero_chord_le;
float balance_x;

// The drawing is built here, neither on the stack nor on the heap.
char drawing[kDrawingCapacity];

void clear_state() {
    std::memset(station_y, 0, sizeof station_y);
    std::memset(station_x_le, 0, sizeof station_x_le);
    std::memset(station_x_te, 0, sizeof station_x_te);
    station_count = 0;
    wing_area = mean_aero_center = mean_chord = mean_aero_chord = 0;
    span = aspect_ratio = taper_ratio = mean_aero_chord_y = mean_aero_chord_le = balance_x = 0;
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

int draw(ByteSink& errors, const Settings& settings) {
    const WingDrawing wing{station_y,          station_x_le,     station_x_te,
                           station_count,      wing_area,        mean_aero_center,
                           mean_aero_chord,    mean_chord,       mean_aero_chord_y,
                           mean_aero_chord_le, settings.balance, settings.balance_percent,
                           balance_x};
    const char* reason = nullptr;
    const std::size_t length = draw_wing_svg(wing, drawing, reason);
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
    if (settings.details || settings.balance || settings.svg_path != nullptr ||
        settings.svg_sink != nullptr) {
        span = compute_span(station_y, station_count);
        aspect_ratio = compute_aspect_ratio(span, wing_area);
        taper_ratio = compute_taper_ratio(station_x_le, station_x_te, station_count);
        mean_aero_chord_y = compute_mean_aero_chord_y(station_x_le, station_x_te, station_y,
                                                      wing_area, station_count);
        mean_aero_chord_le = compute_mean_aero_chord_le(mean_aero_center, mean_aero_chord);
        balance_x =
            compute_balance_point(mean_aero_chord_le, mean_aero_chord, settings.balance_percent);
    }

    print_results(wing_area, mean_aero_center, mean_aero_chord, mean_chord, console,
                  settings.quiet);
    if (settings.details) {
        print_details(span, aspect_ratio, taper_ratio, mean_aero_chord_y, mean_aero_chord_le,
                      console);
    }
    if (settings.balance) {
        print_balance(settings.balance_text, balance_x, console);
    }
    if (!console.flush()) return fail_on_trouble(console, errors);

    if (settings.svg_path != nullptr || settings.svg_sink != nullptr) return draw(errors, settings);
    return 0;
}
