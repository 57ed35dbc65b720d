/* The same dialogue and report, the plain C way: stdio's scanf and printf, nothing else.
   The yardstick for start-up cost and streaming speed. It stops at the end of input (status
   1) instead of looping, and drops a line that is not a number, like the real program. */
#include <stdio.h>

#define MAX_STATIONS 10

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
    int count, i, k;
    float area = 0, center = 0, aero_chord = 0, mean_chord;
    float chord[MAX_STATIONS], offset[MAX_STATIONS];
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
    for (i = 0; i + 1 < count; i++) {
        float half = (float)((((double)station_x_te[i] - station_x_le[i]) + station_x_te[i + 1]) -
                             station_x_le[i + 1]) / 2;
        float step = (float)((double)station_y[i + 1] - station_y[i]);
        area = (float)((double)half * step + area);
    }
    chord[0] = station_x_te[0] - station_x_le[0];
    offset[0] = 0;
    for (k = 1; k < count; k++) {
        double c0 = chord[k - 1], c1, s1, dy;
        chord[k] = station_x_te[k] - station_x_le[k];
        offset[k] = station_x_le[k] - station_x_le[0];
        c1 = chord[k];
        s1 = (float)((double)station_x_le[k] - station_x_le[k - 1]);
        dy = (float)((double)station_y[k] - station_y[k - 1]);
        center = (float)(center +
                         ((float)(((c0 + c1 * 2) * s1 + ((c1 * c1 + c0 * c0) + c1 * c0) * 0.5) /
                                      ((c1 + c0) * 3) + offset[k - 1]) *
                          dy * (c1 + c0) * 0.5) / area);
        aero_chord = (float)((((c0 * c0 + c0 * c1) + c1 * c1) * dy / 3) / area + aero_chord);
    }
    mean_chord = (float)(area / ((double)station_y[count - 1] - station_y[0]));
    printf("\n\nThe area of the wing is: %f\n", area);
    printf("The mean aerodynamic center is: %f\n", center);
    printf("The mean aerodynamic chord is: %f\n", aero_chord);
    printf("The mean chord is: %f\n", mean_chord);
    return 0;
}
