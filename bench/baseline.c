/* The same dialogue and report, the plain C way: stdio's scanf and printf, nothing else.
   The yardstick for start-up cost and streaming speed. It stops at the end of input (status
   1) instead of looping, and drops a line that is not a number, like the real program. */
#include <stdio.h>

#include "baseline_wing.h"

static float station_y[MAX_STATIONS], station_x_le[MAX_STATIONS], station_x_te[MAX_STATIONS];

static int read_value(const char *prompt, float *value) {
    for (;;) {
        int got;
        printf("%s", prompt);
        got = scanf("%f", value);
        if (got == 1) return 1;
        if (got == EOF) return 0;
        if (scanf("%*[^\n]") == EOF) return 0;
        printf("\nInvalid value. Enter a number.\n");
    }
}

int main(void) {
    int count, i;
    struct baseline_results r;
    for (;;) {
        int got;
        printf("Enter number of wing panels: ");
        got = scanf("%d", &count);
        if (got == EOF) return 1;
        if (got == 1 && count >= 1 && count <= 9) break;
        if (got != 1 && scanf("%*[^\n]") == EOF) return 1;
        printf("\nInvalid number of panels. (0 to 10)\n");
    }
    count += 1;
    for (i = 0; i < count; i++) {
        if (!read_value("\nY value: ", &station_y[i]) ||
            !read_value("X leading edge value: ", &station_x_le[i]) ||
            !read_value("X trailing edge value: ", &station_x_te[i])) {
            return 1;
        }
    }
    r = baseline_compute(station_y, station_x_le, station_x_te, count);
    printf("\n\nThe area of the wing is: %f\n", r.area);
    printf("The mean aerodynamic center is: %f\n", r.center);
    printf("The mean aerodynamic chord is: %f\n", r.aero_chord);
    printf("The mean chord is: %f\n", r.mean_chord);
    return 0;
}
