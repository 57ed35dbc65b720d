/* Many wings in one run, the plain C way: a loop of scanf("%d") for the panel count and
   scanf("%f") for each value, and printf("%.9g") for the four results of each wing, enough
   digits to read every single back. The yardstick for reading a design study of many wings. */
#include <stdio.h>

#include "baseline_wing.h"

int main(void) {
    float y[MAX_STATIONS], x_le[MAX_STATIONS], x_te[MAX_STATIONS];
    int count;
    while (scanf("%d", &count) == 1) {
        struct baseline_results r;
        int i;
        if (count < 1 || count > 9) return 1;
        count += 1;
        for (i = 0; i < count; i++) {
            if (scanf("%f", &y[i]) != 1 || scanf("%f", &x_le[i]) != 1 ||
                scanf("%f", &x_te[i]) != 1) {
                return 1;
            }
        }
        r = baseline_compute(y, x_le, x_te, count);
        printf("%.9g,%.9g,%.9g,%.9g\n", r.area, r.center, r.aero_chord, r.mean_chord);
    }
    return 0;
}
