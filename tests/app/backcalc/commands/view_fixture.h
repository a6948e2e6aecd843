#pragma once
// A Backcalculation view state showing one picture, for the tests.
#include "app/backcalc/commands/view_state.h"

namespace bk_test {

inline RendalViewState View(BkPlotMode mode, int first = -1, int last = -1, int page = 1, int pages = 1) {
    RendalViewState v;
    v.mode = mode;
    v.first = first;
    v.last = last;
    v.SetPage(page, pages);
    return v;
}

}  // namespace bk_test
