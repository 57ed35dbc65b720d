#include "planform.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "../geometry/area_chord.hpp"
#include "../geometry/mean_aero_center.hpp"
#include "../geometry/stations.hpp"
#include "dialogue.hpp"
#include "report.hpp"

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

void clear_state() {
    std::memset(station_y, 0, sizeof station_y);
    std::memset(station_x_le, 0, sizeof station_x_le);
    std::memset(station_x_te, 0, sizeof station_x_te);
    station_count = 0;
    wing_area = mean_aero_center = mean_chord = mean_aero_chord = 0;
}

// One message, one write: "planform: " what went wrong, and the system's reason if any.
int fail(ByteSink& errors, const char* what, int error_number) {
    char message[256];
    std::size_t length = 0;
    const auto append = [&](const char* text) {
        const std::size_t size = std::min(std::strlen(text), sizeof message - length);
        std::memcpy(message + length, text, size);
        length += size;
    };
    append("planform: ");
    append(what);
    if (error_number != 0) {
        append(": ");
        append(std::strerror(error_number));
    }
    append("\n");
    // Nothing more can be done if even the error stream fails.
    for (std::size_t done = 0; done < length;) {
        const long put = errors.write(errors, message + done, length - done);
        if (put <= 0) break;
        done += static_cast<std::size_t>(put);
    }
    return 1;
}

int fail_on_trouble(Console& console, ByteSink& errors) {
    if (console.trouble() == ConsoleTrouble::write_failed) {
        return fail(errors, "cannot write standard output", console.trouble_errno());
    }
    return fail(errors, "cannot read standard input", console.trouble_errno());
}

}  // namespace

int run_planform(Console& console, ByteSink errors) {
    clear_state();
    station_count = read_stations(station_x_le, station_x_te, station_y, console);
    if (station_count == 0) {
        if (console.stopped()) return fail_on_trouble(console, errors);
        // Ends the half-answered prompt's line before the message.
        console.write("\n");
        if (!console.flush()) return fail_on_trouble(console, errors);
        return fail(errors, "input ended before the wing was complete", 0);
    }

    wing_area = compute_wing_area(station_x_le, station_x_te, station_y, station_count);
    mean_aero_center =
        compute_mean_aero_center(station_x_le, station_x_te, station_y, wing_area, station_count);
    mean_chord = static_cast<float>(compute_mean_chord(station_y, wing_area, station_count));
    mean_aero_chord =
        compute_mean_aero_chord(station_x_le, station_x_te, station_y, wing_area, station_count);

    print_results(wing_area, mean_aero_center, mean_aero_chord, mean_chord, console);
    if (!console.flush()) return fail_on_trouble(console, errors);
    return 0;
}
