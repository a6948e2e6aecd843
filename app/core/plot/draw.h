#pragma once
// Draws a plot model on PLplot's current stream: called between plinit
// and plend, inside DrawPlot (plot_sequence.h), for the screen, the
// printer and the clipboard alike.
#include "app/core/plot/model.h"

namespace zk::plot {

// Returns the window the data were drawn in (the default window when the
// model has no axes).
DrawnWindow Draw(const Model& model);

}  // namespace zk::plot
