#include "model/mistake_marks.hpp"

namespace planform {

MistakeMarks mark_mistakes(const WingMistakes& mistakes, int n) {
    MistakeMarks marks;
    for (int k = 0; k < mistakes.count; ++k) {
        const Mistake& mistake = mistakes.list[k];
        const int at = mistake.station_index;
        switch (mistake.kind) {
            case MistakeKind::panel_runs_back:
                marks.panel[at - 1] = true;
                break;
            case MistakeKind::trailing_edge_ahead:
                marks.station[at] = true;
                if (at > 0) marks.panel[at - 1] = true;
                if (at + 1 < n) marks.panel[at] = true;
                break;
            case MistakeKind::no_span:      // the whole wing, told in its note
            case MistakeKind::tail_larger:  // the tail, told in its note
            case MistakeKind::tail_across:
            case MistakeKind::tail_overlap:
            case MistakeKind::wing_across:
            case MistakeKind::no_lattice_solution:  // told in its warning
                break;
        }
    }
    return marks;
}

}  // namespace planform
