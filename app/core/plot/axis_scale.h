#pragma once
// The scaling of a plot's axes to its data, in plain arithmetic.

// The integer part of x, less 1 when x is negative (so -2.0 gives -3).
// Values beyond the int range are held at its ends; NaN gives 0.
int FloorToInt(double x);

// Axis limits for n values. step > 0: limits on whole steps around the data;
// step == 0: a 1-2-5 step is chosen (and returned in *step) first;
// step < 0: the data's own smallest and greatest values. Non-finite values
// are left out; no usable value scales 0..1, and a single value gets a
// range around it, so the limits always differ.
void AutoScaleAxis(const double* values, int n, double* step, double* minimum, double* maximum);
