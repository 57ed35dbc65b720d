// Each panel against the wing its two stations make alone, through the program itself, in
// every output: a panel is measured by the same functions as a wing, so a one-panel wing's
// panel row is the wing to the last digit, and each panel of a longer wing is the one-panel
// wing of its two stations, moved into the wing's frame (Y from the wing's first station, X
// from its leading edge). Over a table of wings of every kind.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.hpp"
#include "tests/support/report_text.hpp"

using namespace planform;

namespace {

using nlohmann::json;

struct Row {
    float y, x_le, x_te;
};

struct Wing {
    const char* name;
    std::vector<Row> stations;
};

const Wing kWings[] = {
    {"one panel", {{0, 0, 400}, {1000, 600, 800}}},
    {"cranked", {{0, 0, 300}, {400, 50, 290}, {1000, 300, 420}}},
    {"swept", {{0, 0, 250}, {300, 120.5f, 340}, {600, 260, 420.25f}, {900, 420, 520}}},
    {"tip first", {{1000, 600, 800}, {400, 100, 350}, {0, 0, 400}}},
    {"a zero chord at the tip", {{0, 0, 300}, {500, 100, 350}, {800, 300, 300}}},
    {"a zero chord at the root", {{0, 10, 10}, {300, 40, 230}, {700, 90, 200}}},
    {"an unusual frame", {{-120, 37.5f, 410}, {380, 220, 380}, {1210, 655.125f, 830}}},
};

std::string wing_text(const std::vector<Row>& stations) {
    std::ostringstream text;
    text.precision(9);
    text << stations.size() - 1 << "\n";
    for (const Row& s : stations) text << s.y << " " << s.x_le << " " << s.x_te << "\n";
    return text.str();
}

// The wing of panel k's two stations alone.
std::vector<Row> panel_alone(const std::vector<Row>& stations, std::size_t k) {
    return {stations[k - 1], stations[k]};
}

std::string run_ok(const std::vector<std::string>& arguments, const std::vector<Row>& stations) {
    const ProgramRun run = run_program(arguments, wing_text(stations));
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> fields;
    std::istringstream in(text);
    for (std::string field; std::getline(in, field, at);) fields.push_back(field);
    return fields;
}

// The cells of the text table's rows after its head: "panel span area ...".
std::vector<std::vector<std::string>> table_rows(const std::string& report) {
    std::vector<std::vector<std::string>> rows;
    bool in_table = false;
    for (const std::string& line : lines_of(report)) {
        if (line.rfind("panel ", 0) == 0) {
            in_table = true;
            continue;
        }
        if (!in_table) continue;
        std::istringstream in(line);
        std::vector<std::string> cells;
        for (std::string cell; in >> cell;) cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

// The value printed after a report line's label, without its unit.
std::string report_value(const std::string& report, const std::string& label) {
    for (const std::string& line : lines_of(report)) {
        if (line.rfind(label, 0) == 0) {
            const std::string rest = line.substr(label.size());
            return rest.substr(0, rest.find(' '));
        }
    }
    ADD_FAILURE() << "no line " << label;
    return "";
}

// The positions of a panel alone are measured from its own first station: in the wing's frame
// they stand that station's offset further. Each side is a single, rounded on its own.
void expect_moved(double in_wing, double alone, double offset, const std::string& what) {
    const double moved = offset + alone;
    EXPECT_NEAR(in_wing, moved, 4e-7 * (std::fabs(offset) + std::fabs(alone)) + 1e-30) << what;
}

// The text table's columns after the panel's number, and the report lines the same
// quantities of a wing print on.
const std::string kTextColumns[] = {
    kSpanLine,           kAreaLine,        kTaperLine,   kAeroChordLine,
    kAeroChordYLine,     kAeroChordLeLine, kSweepLeLine, kSweepQuarterChordLine,
    kSweepHalfChordLine, kSweepTeLine,
};
constexpr std::size_t kMacY = 4, kMacLe = 5;  // the two positions among them

TEST(PanelAgreement, TextTableRowsAreTheWingsOfTheirStations) {
    for (const Wing& wing : kWings) {
        SCOPED_TRACE(wing.name);
        const auto rows = table_rows(run_ok({"-q", "-p"}, wing.stations));
        ASSERT_EQ(rows.size(), wing.stations.size() - 1);
        for (std::size_t k = 1; k < wing.stations.size(); ++k) {
            SCOPED_TRACE("panel " + std::to_string(k));
            const std::vector<Row> alone = panel_alone(wing.stations, k);
            const std::string report = run_ok({"-q", "-d", "-p"}, alone);
            const auto& row = rows[k - 1];
            ASSERT_EQ(row.size(), 1 + std::size(kTextColumns));
            EXPECT_EQ(row[0], std::to_string(k));
            // The panel alone: its own table's row is its report, to the last digit.
            const auto own = table_rows(report).at(0);
            ASSERT_EQ(own.size(), row.size());
            for (std::size_t c = 0; c < std::size(kTextColumns); ++c) {
                EXPECT_EQ(own[c + 1], report_value(report, kTextColumns[c])) << kTextColumns[c];
                if (c == kMacY || c == kMacLe) continue;
                EXPECT_EQ(row[c + 1], own[c + 1]) << kTextColumns[c];
            }
            const Row& first = wing.stations[0];
            const Row& root = wing.stations[k - 1];
            expect_moved(std::stod(row[kMacY + 1]), std::stod(own[kMacY + 1]),
                         double{root.y} - first.y, "MAC Y");
            expect_moved(std::stod(row[kMacLe + 1]), std::stod(own[kMacLe + 1]),
                         double{root.x_le} - first.x_le, "MAC LE");
            // The first panel stands in the wing's frame already: every cell is its wing's.
            if (k == 1) {
                EXPECT_EQ(row, own);
            }
        }
    }
}

// The CSV of each panel against the CSV line of the wing of its two stations, and the JSON
// of each panel against the JSON object of that wing: every digit of each single.
TEST(PanelAgreement, CsvAndJsonPanelsAreTheWingsOfTheirStations) {
    for (const Wing& wing : kWings) {
        SCOPED_TRACE(wing.name);
        const auto csv_panels = lines_of(run_ok({"--csv", "-p"}, wing.stations));
        const auto panel_head = split(csv_panels.at(0), ',');
        const json json_wing = json::parse(run_ok({"--json", "-p"}, wing.stations));
        const json& json_panels = json_wing.at("panel_measures");
        ASSERT_EQ(csv_panels.size(), wing.stations.size());
        ASSERT_EQ(json_panels.size(), wing.stations.size() - 1);
        for (std::size_t k = 1; k < wing.stations.size(); ++k) {
            SCOPED_TRACE("panel " + std::to_string(k));
            const std::vector<Row> alone = panel_alone(wing.stations, k);
            const auto csv_alone = lines_of(run_ok({"--csv"}, alone));
            const auto wing_head = split(csv_alone.at(0), ',');
            const auto wing_cells = split(csv_alone.at(1), ',');
            const auto panel_cells = split(csv_panels.at(k), ',');
            const json json_alone = json::parse(run_ok({"--json"}, alone));
            const json& json_panel = json_panels.at(k - 1);
            const Row& first = wing.stations[0];
            const Row& root = wing.stations[k - 1];
            std::size_t compared = 0;
            for (std::size_t c = 0; c < panel_head.size(); ++c) {
                const std::string& key = panel_head[c];
                if (key == "source" || key == "wing" || key == "panel") continue;
                std::size_t w = 0;
                while (w < wing_head.size() && wing_head[w] != key) ++w;
                ASSERT_LT(w, wing_head.size()) << key;
                ASSERT_TRUE(json_panel.contains(key)) << key;
                ++compared;
                const double offset = key == "mean_aero_chord_y"    ? double{root.y} - first.y
                                      : key == "mean_aero_chord_le" ? double{root.x_le} - first.x_le
                                                                    : 0;
                if (offset == 0) {
                    EXPECT_EQ(panel_cells.at(c), wing_cells.at(w)) << key;
                    EXPECT_EQ(json_panel.at(key), json_alone.at(key)) << key;
                } else {
                    expect_moved(std::stod(panel_cells.at(c)), std::stod(wing_cells.at(w)), offset,
                                 key);
                    expect_moved(json_panel.at(key).get<double>(), json_alone.at(key).get<double>(),
                                 offset, key);
                }
            }
            EXPECT_EQ(compared, 10u);
        }
    }
}

}  // namespace
