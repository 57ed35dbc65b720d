/* The four results of a wing, the plain C way, for both yardsticks: the dialogue of one wing
   (baseline.c) and a study of many (baseline_many.c). */
#ifndef BASELINE_WING_H
#define BASELINE_WING_H

#define MAX_STATIONS 10

struct baseline_results {
    float area, center, aero_chord, mean_chord;
};

static struct baseline_results baseline_compute(const float y[], const float x_le[],
                                                const float x_te[], int count) {
    struct baseline_results r = {0, 0, 0, 0};
    float chord[MAX_STATIONS], offset[MAX_STATIONS];
    int i, k;
    for (i = 0; i + 1 < count; i++) {
        float half = (float)((((double)x_te[i] - x_le[i]) + x_te[i + 1]) - x_le[i + 1]) / 2;
        float step = (float)((double)y[i + 1] - y[i]);
        r.area = (float)((double)half * step + r.area);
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
        r.center = (float)(r.center +
                           ((float)(((c0 + c1 * 2) * s1 + ((c1 * c1 + c0 * c0) + c1 * c0) * 0.5) /
                                        ((c1 + c0) * 3) + offset[k - 1]) *
                            dy * (c1 + c0) * 0.5) / r.area);
        r.aero_chord = (float)((((c0 * c0 + c0 * c1) + c1 * c1) * dy / 3) / r.area + r.aero_chord);
    }
    r.mean_chord = (float)(r.area / ((double)y[count - 1] - y[0]));
    return r;
}

#endif
