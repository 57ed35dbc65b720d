/* Many wings in one run, the plain C way: a loop of scanf("%d") for the panel count and
   scanf("%f") for each value, and printf("%.9g") for the four results of each wing, enough
   digits to read every single back. The yardstick for reading a design study of many wings. */
#include <stdio.h>

#define MAX_STATIONS 10

int main(void) {
    float y[MAX_STATIONS], x_le[MAX_STATIONS], x_te[MAX_STATIONS];
    int count;
    while (scanf("%d", &count) == 1) {
        float area = 0, center = 0, aero_chord = 0, mean_chord;
        float chord[MAX_STATIONS], offset[MAX_STATIONS];
        int i, k;
        if (count < 1 || count > 9) return 1;
        count += 1;
        for (i = 0; i < count; i++) {
            if (scanf("%f", &y[i]) != 1 || scanf("%f", &x_le[i]) != 1 ||
                scanf("%f", &x_te[i]) != 1) {
                return 1;
            }
        }
        for (i = 0; i + 1 < count; i++) {
            float half = (float)((((double)x_te[i] - x_le[i]) + x_te[i + 1]) - x_le[i + 1]) / 2;
            float step = (float)((double)y[i + 1] - y[i]);
            area = (float)((double)half * step + area);
        }
        chord[0] = x_te[0] - x_le[0];
        offset[0] = 0;
        for (k = 1; k < count; k++) {
            double c0 = chord[k - 1], c1, s1, dy;
            chord[k] = x_te[k] - x_le[k];
            offset[k] = x_le[k] - x_le[0];
            c1 = chord[k];
            s1 = (float)((double)x_le[k] - x_le[k - 1]);
            dy = (float)((double)y[k] - y[k - 1]);
            center = (float)(center +
                             ((float)(((c0 + c1 * 2) * s1 + ((c1 * c1 + c0 * c0) + c1 * c0) * 0.5) /
                                          ((c1 + c0) * 3) + offset[k - 1]) *
                              dy * (c1 + c0) * 0.5) / area);
            aero_chord = (float)((((c0 * c0 + c0 * c1) + c1 * c1) * dy / 3) / area + aero_chord);
        }
        mean_chord = (float)(area / ((double)y[count - 1] - y[0]));
        printf("%.9g,%.9g,%.9g,%.9g\n", area, center, aero_chord, mean_chord);
    }
    return 0;
}
