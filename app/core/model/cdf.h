#pragma once
// Cumulative distribution of a sample: the moduli and peak-deflection
// distribution plots and the Import of moduli dialog share it.

// Ascending sorts in place. QuickSortFloat sorts array[first..last]
// (inclusive) with the median of the first, middle and last element as
// pivot; ranges of fewer than three elements go to InsertionSortFloat.
void SwapFloat(float& a, float& b);
void InsertionSortFloat(float* array, int n);
void QuickSortFloat(float* array, int first, int last);

// Sorts values[0..n-1] ascending and sets percents[j] = (j + 1) x 100 / n;
// every value of a run of equal values takes the highest percent of the
// run. Nothing happens for n below 1.
void ComputeCdf(float* values, float* percents, int n);
