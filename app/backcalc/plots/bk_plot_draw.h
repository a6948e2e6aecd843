#pragma once
// Draws a Backcalculation plot model into PLplot's current stream (between
// plinit and plend; see app/core/plot/README.md).
#include "app/backcalc/plots/bk_plots.h"

void DrawBkPlot(const BkPlotModel& model);
