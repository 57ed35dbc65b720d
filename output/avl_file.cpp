#include "output/avl_file.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/root_station.hpp"
#include "numbers/put_text.hpp"
#include "numbers/shortest_format.hpp"

namespace planform {

namespace {

// AVL reads a line of its file into 128 characters and takes everything from a "!" on as a
// comment, so no line written here comes near that and no "!" is written outside a comment.
// A section's line is seven values of at most kShortestTextCapacity characters.

// A text in a fixed buffer that notes, rather than overruns, a room too small.
class AvlText {
  public:
    explicit AvlText(char* out) : out_(out) {}

    AvlText& text(const char* text) { return bytes(text, std::strlen(text)); }
    AvlText& number(float value) {
        char digits[kShortestTextCapacity];
        return bytes(digits, format_shortest(value, digits));
    }
    AvlText& count(int value) {
        char digits[kCountCapacity];
        return bytes(digits, put_count(digits, static_cast<std::uint64_t>(value)));
    }
    AvlText& bytes(const char* data, std::size_t length) {
        if (length > kAvlFileCapacity - length_) {
            overflow_ = true;
            return *this;
        }
        std::memcpy(out_ + length_, data, length);
        length_ += length;
        return *this;
    }
    std::size_t length() const { return overflow_ ? 0 : length_; }

  private:
    char* out_;
    std::size_t length_ = 0;
    bool overflow_ = false;
};

// The title as AVL reads its first line that is no comment: the name's bytes, but none that
// would end the line or move a terminal's cursor (any below a blank, and DEL) and no "!",
// which would cut it short, each shown as "?"; at most kAvlTitleLimit bytes, never a piece of
// a UTF-8 character; and where the name would read as a comment ("#" first), as nothing (a
// blank line) or lose its leading blanks, it is put after "./", which names the same file.
void put_title(AvlText& file, const char* name) {
    char title[kAvlTitleLimit + 2];
    std::size_t length = 0;
    if (name[0] == '#' || name[0] == ' ' || name[0] == '\0') {
        title[length++] = '.';
        title[length++] = '/';
    }
    const std::size_t name_length = std::strlen(name);
    std::size_t taken =
        name_length < kAvlTitleLimit - length ? name_length : kAvlTitleLimit - length;
    // A UTF-8 character is cut only if the byte after the cut continues it.
    if (taken < name_length) {
        while (taken > 0 && (static_cast<unsigned char>(name[taken]) & 0xC0) == 0x80) --taken;
    }
    for (std::size_t i = 0; i < taken; ++i) {
        const unsigned char byte = static_cast<unsigned char>(name[i]);
        title[length++] = byte < 0x20 || byte == 0x7F || byte == '!' ? '?' : name[i];
    }
    file.bytes(title, length).text("\n");
}

// How far out from the plane of symmetry a Y stands, on the side the wing goes out to. Either
// way a station on the plane is +0, never -0, as x - x is.
float distance_out(float y, float plane, bool outward_positive) {
    return static_cast<float>(outward_positive ? double{y} - plane : double{plane} - y);
}

// One section as the file writes it, and the spanwise vortices of the panel it begins.
struct Section {
    float x_le;
    float y_le;
    float chord;
    int spanwise;
    int station;  // as typed, from 0
};

// A surface's sections root first, and the strips they make.
struct SurfaceLayout {
    Section sections[MAX_STATIONS];
    int count = 0;
    int strips = 0;
};

// Lays out one surface, or says why AVL could not solve it.
bool lay_out_surface(const AvlSurface& surface, float plane, bool outward_positive, bool tail,
                     SurfaceLayout& layout, AvlRefusal& refusal) {
    const Stations& stations = surface.stations;
    const int n = stations.count;
    float out[MAX_STATIONS];
    float chord[MAX_STATIONS];
    for (int i = 0; i < n; ++i) {
        refusal.station = i + 1;
        out[i] = distance_out(stations.y[i], plane, outward_positive);
        chord[i] = station_chord(stations.x_le, stations.x_te, i);
        if (!std::isfinite(stations.x_le[i]) || !std::isfinite(out[i]) ||
            !std::isfinite(chord[i])) {
            refusal.kind = AvlRefusalKind::not_finite;
            return false;
        }
        if (chord[i] < 0) {
            refusal.kind = AvlRefusalKind::negative_chord;
            return false;
        }
        if (out[i] < 0 && tail) {
            refusal.kind = AvlRefusalKind::across_the_plane;
            return false;
        }
    }
    // Root first: from the end nearer the plane, the first typed on a tie.
    const bool reversed = out[n - 1] < out[0];
    layout.count = n;
    bool has_span = false;
    for (int k = 0; k < n; ++k) {
        const int i = reversed ? n - 1 - k : k;
        layout.sections[k] = {stations.x_le[i], out[i], chord[i], 0, i};
        if (k == 0) continue;
        const int before = reversed ? i + 1 : i - 1;
        refusal.station = i + 1;
        if (out[i] < out[before]) {
            refusal.kind = AvlRefusalKind::span_reversal;
            return false;
        }
        if (out[i] == out[before]) continue;  // a panel of no span: no strips
        if (chord[i] == 0 && chord[before] == 0) {
            refusal.kind = AvlRefusalKind::no_chord;
            refusal.station = 0;
            refusal.panel = (i < before ? i : before) + 1;
            return false;
        }
        has_span = true;
        layout.sections[k - 1].spanwise = surface.density.spanwise;
        layout.strips += surface.density.spanwise;
    }
    refusal.station = 0;
    if (!has_span) {
        refusal.kind = AvlRefusalKind::no_span;
        return false;
    }
    return true;
}

constexpr int kPanelsOfWholeDensity = 9;

// Each panel's strips as its share of the surface's span would give them (rounded up, at
// least one): at most the density and one a panel in all, where the density for every panel
// would be more than AVL holds.
void share_strips(SurfaceLayout& layout, int spanwise) {
    const double span = double{layout.sections[layout.count - 1].y_le} - layout.sections[0].y_le;
    layout.strips = 0;
    for (int k = 0; k + 1 < layout.count; ++k) {
        Section& section = layout.sections[k];
        if (section.spanwise == 0) continue;
        const double share = (double{layout.sections[k + 1].y_le} - section.y_le) / span;
        section.spanwise = std::max(1, static_cast<int>(std::ceil(spanwise * share)));
        layout.strips += section.spanwise;
    }
}

// True if the densities are ones a stock AVL takes: at least one vortex each way, and no
// more than its arrays hold.
bool fits_avl(const AvlSurface& surface) {
    return surface.density.chordwise >= 1 && surface.density.chordwise <= kAvlMaxChordwise &&
           surface.density.spanwise >= 1 && surface.density.spanwise <= kAvlMaxStrips;
}

void put_surface(AvlText& file, const char* name, const AvlSurface& surface,
                 const SurfaceLayout& layout, const float* height, bool canard = false) {
    file.text("\nSURFACE\n").text(name).text("\n#Nchord Cspace (cosine)\n");
    file.count(surface.density.chordwise).text(" 1.0\n");
    if (height != nullptr) {
        file.text(canard ? "#dX dY dZ: the canard's height above the wing\nTRANSLATE\n0 0 "
                         : "#dX dY dZ: the tail's height above the wing\nTRANSLATE\n0 0 ");
        file.number(*height).text("\n");
    }
    for (int k = 0; k < layout.count; ++k) {
        const Section& section = layout.sections[k];
        const bool last = k == layout.count - 1;
        // The last section ends the surface: AVL takes no spacing there, so none is written.
        file.text("SECTION\n");
        if (k == 0) file.text("#Xle Yle Zle Chord Ainc Nspan Sspace (cosine)\n");
        file.number(section.x_le).text(" ").number(section.y_le).text(" 0 ");
        const Sections* sections = &surface.sections;
        const bool named = sections->typed;
        const planform::Section* airfoil = named ? &sections->section[section.station] : nullptr;
        float incidence = named ? sections->twist[section.station] : 0;
        const bool catalogue = airfoil != nullptr && airfoil->kind == SectionKind::catalogue;
        if (catalogue) {
            incidence = static_cast<float>(double{incidence} - airfoil->zero_lift_angle);
        }
        file.number(section.chord).text(" ");
        if (named) {
            file.number(incidence);
        } else {
            file.text("0");
        }
        if (!last) file.text(" ").count(section.spanwise).text(" 1.0");
        file.text("\n");
        if (airfoil == nullptr || airfoil->kind == SectionKind::flat) continue;
        if (catalogue) {
            file.text("# airfoil a0 ").number(airfoil->zero_lift_angle).text(" cm ");
            file.number(airfoil->moment).text(": a flat plate at its twist less a0, no moment\n");
        } else if (airfoil->naca) {
            file.text("NACA\n").bytes(airfoil->name + 4, 4).text("\n");
        } else {
            file.text("AFILE\n").bytes(airfoil->name, airfoil->name_length).text("\n");
        }
    }
}

}  // namespace

Message& append_avl_refusal(Message& message, const AvlRefusal& refusal) {
    const char* surface = !refusal.tail ? "the wing" : refusal.canard ? "the canard" : "the tail";
    auto station = [&]() -> Message& {
        return message.append("station ")
            .append_number(static_cast<std::uint64_t>(refusal.station))
            .append(" of ")
            .append(surface);
    };
    switch (refusal.kind) {
        case AvlRefusalKind::none:
            return message;
        case AvlRefusalKind::not_finite:
            if (refusal.station > 0) station().append(": ");
            return message.append("a value that is not finite");
        case AvlRefusalKind::no_span:
            return message.append(surface).append(" has no span");
        case AvlRefusalKind::no_area:
            return message.append("the wing's area, chord or span rounds to zero");
        case AvlRefusalKind::negative_chord:
            return station().append(": the trailing edge is ahead of the leading edge");
        case AvlRefusalKind::no_chord:
            return message.append("panel ")
                .append_number(static_cast<std::uint64_t>(refusal.panel))
                .append(" of ")
                .append(surface)
                .append(" has no chord");
        case AvlRefusalKind::span_reversal:
            return station().append(
                " runs back toward the plane of symmetry: AVL takes the sections in order");
        case AvlRefusalKind::across_the_plane:
            return station().append(
                " lies across the plane of symmetry through the wing's root station");
        case AvlRefusalKind::too_many_vortices:
            return message.append("more vortices than AVL holds (")
                .append_number(kAvlMaxChordwise)
                .append(" chordwise, ")
                .append_number(kAvlMaxStrips)
                .append(" strips, ")
                .append_number(kAvlMaxVortices)
                .append(" in all)");
    }
    return message;
}

bool is_planform_avl_file(const char* head, std::size_t length) {
    return length >= kAvlFileStartSize && std::memcmp(head, kAvlFileMark, kAvlFileStartSize) == 0;
}

std::size_t write_avl_file(const AvlAirplane& airplane, char* out, AvlRefusal& refusal) {
    refusal = AvlRefusal{};
    refusal.canard = airplane.canard;
    const Stations& wing = airplane.wing.stations;
    if (wing.count < 2 || (airplane.has_tail && airplane.tail.stations.count < 2)) {
        refusal.kind = AvlRefusalKind::no_span;
        refusal.tail = wing.count >= 2;
        return 0;
    }
    const float first_y = wing.y[0];
    const float last_y = wing.y[wing.count - 1];
    if (!std::isfinite(first_y) || !std::isfinite(last_y)) {
        refusal.kind = AvlRefusalKind::not_finite;
        refusal.station = std::isfinite(first_y) ? wing.count : 1;
        return 0;
    }
    // The wing goes out from its root to the other end.
    const bool root_first = root_station(wing) == 0;
    const float plane = root_first ? first_y : last_y;
    const bool outward_positive = (root_first ? last_y : first_y) >= plane;

    SurfaceLayout wing_layout;
    if (!lay_out_surface(airplane.wing, plane, outward_positive, false, wing_layout, refusal)) {
        return 0;
    }
    SurfaceLayout tail_layout;
    if (airplane.has_tail) {
        refusal.tail = true;
        if (!lay_out_surface(airplane.tail, plane, outward_positive, true, tail_layout, refusal)) {
            return 0;
        }
        refusal.tail = false;
    }
    // A surface of many panels, each given the whole density, would hold more strips than AVL
    // does: each panel then gets its share instead. Up to nine panels a surface every panel
    // keeps the whole density, and a density beyond AVL's strips is refused, as it always was.
    const bool many_panels = wing_layout.count > kPanelsOfWholeDensity + 1 ||
                             (airplane.has_tail && tail_layout.count > kPanelsOfWholeDensity + 1);
    if (many_panels &&
        wing_layout.strips + (airplane.has_tail ? tail_layout.strips : 0) > kAvlMaxStrips) {
        share_strips(wing_layout, airplane.wing.density.spanwise);
        if (airplane.has_tail) share_strips(tail_layout, airplane.tail.density.spanwise);
    }

    // The whole wing's references: both sides' area and span, the one chord.
    const float area = std::fabs(airplane.whole_area);
    const float chord = airplane.mean_aero_chord;
    const float span = std::fabs(airplane.whole_span);
    if (!std::isfinite(area) || !std::isfinite(chord) || !std::isfinite(span) ||
        !std::isfinite(airplane.reference_x) ||
        (airplane.has_tail && !std::isfinite(airplane.tail_height))) {
        refusal.kind = AvlRefusalKind::not_finite;
        return 0;
    }
    // AVL takes a reference that is not above zero as 1, which would scale every coefficient.
    if (!(area > 0) || !(chord > 0) || !(span > 0)) {
        refusal.kind = AvlRefusalKind::no_area;
        return 0;
    }
    const long long strips = wing_layout.strips + (airplane.has_tail ? tail_layout.strips : 0);
    const long long vortices =
        static_cast<long long>(wing_layout.strips) * airplane.wing.density.chordwise +
        (airplane.has_tail
             ? static_cast<long long>(tail_layout.strips) * airplane.tail.density.chordwise
             : 0);
    if (!fits_avl(airplane.wing) || (airplane.has_tail && !fits_avl(airplane.tail)) ||
        strips > kAvlMaxStrips || vortices > kAvlMaxVortices) {
        refusal.kind = AvlRefusalKind::too_many_vortices;
        return 0;
    }

    AvlText file(out);
    file.text(kAvlFileMark).text(airplane.version).text("\n");
    file.text("# The wing");
    if (airplane.has_tail) file.text(airplane.canard ? " and its canard" : " and its tail");
    const auto named = [](const AvlSurface& s) { return s.sections.typed; };
    if (named(airplane.wing) || (airplane.has_tail && named(airplane.tail))) {
        file.text(
            " at the stations' twist and with their airfoils: no controls,\n"
            "# fuselage or masses. Lengths in the units the stations were typed in;\n"
            "# Y from the plane of symmetry through the wing's root station.\n");
    } else {
        file.text(
            " as flat plates at zero incidence: no airfoils, controls,\n"
            "# fuselage or masses. Lengths in the units the stations were typed in;\n"
            "# Y from the plane of symmetry through the wing's root station.\n");
    }
    put_title(file, airplane.title);
    file.text("#Mach\n0\n#iYsym iZsym Zsym\n1 0 0.0\n#Sref Cref Bref (the whole wing)\n");
    file.number(area).text(" ").number(chord).text(" ").number(span).text("\n");
    file.text(airplane.reference_is_balance_point
                  ? "#Xref Yref Zref (the balance point)\n"
                  : "#Xref Yref Zref (the wing's mean aerodynamic center)\n");
    file.number(airplane.reference_x).text(" 0 0\n#CDp\n0\n");
    put_surface(file, "Wing", airplane.wing, wing_layout, nullptr);
    if (airplane.has_tail) {
        put_surface(file, airplane.canard ? "Canard" : "Tail", airplane.tail, tail_layout,
                    &airplane.tail_height, airplane.canard);
    }
    return file.length();
}

}  // namespace planform
