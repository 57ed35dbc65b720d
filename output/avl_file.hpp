#pragma once

#include <cstddef>

#include "geometry/sections.hpp"
#include "geometry/stations.hpp"
#include "io/message.hpp"

namespace planform {

// The airplane as an input file of AVL (Drela and Youngren's vortex-lattice program), so that
// trim, control and dynamic stability start from the very geometry the program computed:
// the wing and, where there is one, its tail, each as one SURFACE of sections at the typed
// stations, each section at its twist (Ainc) and with its airfoil where the stations name one
// (NACA, or AFILE and the file's name, which AVL looks for beside the AVL file). A section given
// by its zero-lift angle and moment has no AVL form: it is a flat plate whose Ainc is its twist
// less its zero-lift angle, the same lift, without the section's own moment (said in a
// comment). What AVL also takes and this file leaves out: controls, a fuselage and masses.

// How finely AVL cuts each surface: vortices along the chord of the whole surface, and
// across the span of each panel (AVL's Nchord, and Nspan of the panel's first section). The
// caller gives the program's own lattice density.
struct AvlDensity {
    int chordwise = 0;
    int spanwise = 0;
};

// What a stock AVL build holds: its arrays are fixed at compile time, and a surface with more
// chordwise vortices is cut down without a word (KCMAX), more strips or vortices stop it
// (NSMAX, NVMAX). Only the typed half is stored, the image of the plane of symmetry being
// implied.
inline constexpr int kAvlMaxChordwise = 50;
inline constexpr int kAvlMaxStrips = 400;
inline constexpr int kAvlMaxVortices = 5000;

// One surface, as typed, in the frame of the wing's stations.
struct AvlSurface {
    Stations stations;
    AvlDensity density;
    Sections sections;  // the twist and airfoils, where named (typed)
};

// Everything the file says, as plain values: the caller fills it from the wing's results.
// Lengths are in the units the stations were typed in.
struct AvlAirplane {
    const char* title = "";    // the input's name; the file's title line
    const char* version = "";  // the program's, for the comment that names the writer
    AvlSurface wing;
    // The file's references, those of the whole wing as the record gives them: both sides'
    // area and span (taken by their size: typed tip first, the record's are negative) and the
    // mean aerodynamic chord.
    float whole_area = 0;
    float mean_aero_chord = 0;
    float whole_span = 0;
    // Where moments are taken: an X in the stations' own frame (not from the first station),
    // the balance point or else the center of the wing.
    float reference_x = 0;
    bool reference_is_balance_point = false;
    bool has_tail = false;
    // The second surface stands ahead of the wing: the file names it Canard, the same surface
    // otherwise.
    bool canard = false;
    AvlSurface tail;
    float tail_height = 0;  // of the tail's plane above the wing's
};

// Why an airplane makes no AVL file that AVL could solve.
enum class AvlRefusalKind {
    none,
    not_finite,        // a station, a reference or the tail's height is an infinity or a NaN
    no_span,           // every station of the surface stands at one Y
    no_area,           // a reference area, chord or span that AVL would take as 1
    negative_chord,    // a station's trailing edge ahead of its leading edge
    no_chord,          // a panel with no chord at either end: its vortices on one line
    span_reversal,     // a station back toward the plane of symmetry from the one before
    across_the_plane,  // a tail station on the other side of the wing's plane of symmetry
    too_many_vortices  // beyond what AVL holds (the limits above), or fewer than one
};
struct AvlRefusal {
    AvlRefusalKind kind = AvlRefusalKind::none;
    bool tail = false;    // of the tail, else of the wing
    int station = 0;      // the station as typed, from 1, where the refusal names one
    int panel = 0;        // the panel as typed, from 1 (no_chord)
    bool canard = false;  // the tail is a canard, and named so
};

// The reason in words, after "planform: ...: ".
Message& append_avl_refusal(Message& message, const AvlRefusal& refusal);

// The file's first line: the mark that it is an AVL file this program wrote, which may be
// replaced by another one (the version follows it).
inline constexpr char kAvlFileMark[] = "# AVL input file written by planform ";
// The bytes of a file's start that is_planform_avl_file needs to see.
inline constexpr std::size_t kAvlFileStartSize = sizeof kAvlFileMark - 1;

// True if a file that begins with head (its first kAvlFileStartSize bytes, or all of it if
// shorter) is an AVL file of the program's, by its mark.
bool is_planform_avl_file(const char* head, std::size_t length);

// Room for the file of any airplane: the comments and the title (cut to kAvlTitleLimit) are
// under 900 bytes, and each of at most 2 MAX_STATIONS sections takes about 120 (under 128),
// and with its airfoil's lines under 96 more.
inline constexpr std::size_t kAvlTitleLimit = 80;
inline constexpr std::size_t kAvlFileCapacity = 1024 + 2 * MAX_STATIONS * (128 + 96);

// Writes the file into out (kAvlFileCapacity bytes) and returns its length; or returns 0 and
// sets refusal.
//
// AVL's reference frame is the stations' own, X aft and Y out along the span, with the plane
// of symmetry (AVL's Y = 0, iYsym = 1: the typed side and its mirror image) through the
// wing's root: of its two end stations, the one nearer Y = 0 (the first typed on a tie).
// Each section's Yle is its distance out from that plane, so that one typed from Y = 0 keeps
// its typed Y, and one typed out along negative Y is written as its mirror image, which is
// the same airplane; Xle is the typed leading edge and Chord the typed chord. Sections run root
// first, however the stations were typed, and every number is the shortest text that reads back to
// the same single.
//
// Cosine spacing (1.0) chordwise and across each panel puts no two vortices of a surface on
// one line. A panel of no span (two stations at one Y) gets no vortices at all (Nspan 0):
// AVL then lays no strip between its sections, and the panels on either side keep their own
// chords exactly.
std::size_t write_avl_file(const AvlAirplane& airplane, char* out, AvlRefusal& refusal);

}  // namespace planform
