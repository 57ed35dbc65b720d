#pragma once

// What the calculator's WebAssembly module exports to the page (planform_web.cpp says what
// each does), each under the name the page calls it by.

#include <cstddef>

extern "C" {

char* wing_text_buffer();
std::size_t wing_capacity();
char* balance_text_buffer();
char* margin_text_buffer();
char* efficiency_text_buffer();
char* trim_lift_text_buffer();
std::size_t balance_capacity();
char* masses_text_buffer();
std::size_t masses_capacity();
char* ballast_text_buffer();
void set_masses(int masses, std::size_t length, int ballast);
void set_frame(int typed);
void set_quick_lattice(int quick);
int value_kind(std::size_t length);
int describe_value(std::size_t length, int station, int field, int tail);
int read_wing_file(std::size_t length);
int read_wing_file_in_pieces();
int wing_file_more();
int run(std::size_t length, int with_balance, int with_drawing, int with_neutral_point,
        int with_margin, int with_efficiency, int with_both_halves, int with_trim_lift);
int tip_first_of_run();
int balance_in_range_of_run();
char* unit_text_buffer();
std::size_t unit_capacity();
std::size_t draw_for_width(double width, int both_halves, std::size_t unit_length);
std::size_t panel_cells(int tail);
const char* panels_data();
std::size_t results_json();
const char* json_data();
std::size_t shown_value(std::size_t length);
int refused_what();
int refusal_kind();
double refusal_line();
double refusal_wing();
int refusal_station();
int refusal_tail();
int refusal_field();
const char* table_data();
std::size_t table_length();
char* avl_title_buffer();
std::size_t avl_title_capacity();
std::size_t avl_file(std::size_t title_length);
const char* avl_data();
const char* report_data();
std::size_t report_length();
const char* errors_data();
std::size_t errors_length();
const char* drawing_data();
std::size_t drawing_length();

}  // extern "C"
