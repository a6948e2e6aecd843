#include "app/core/model/cdf.h"

#include <utility>

void SwapFloat(float& a, float& b) { std::swap(a, b); }

void InsertionSortFloat(float* array, int n) {
    for (int i = 1; i < n; ++i) {
        const float v = array[i];
        int j = i - 1;
        while (j >= 0 && array[j] > v) {
            array[j + 1] = array[j];
            --j;
        }
        array[j + 1] = v;
    }
}

void QuickSortFloat(float* array, int first, int last) {
    // Recursion on the left part, iteration on the right: the stack stays
    // shallow on the right-heavy splits that sorted input gives.
    while (last - first + 1 >= 3) {
        const int middle = first + (last - first) / 2;
        if (array[middle] < array[first]) SwapFloat(array[middle], array[first]);
        if (array[last] < array[first]) SwapFloat(array[last], array[first]);
        if (array[last] < array[middle]) SwapFloat(array[last], array[middle]);
        const float pivot = array[middle];
        int i = first;
        int j = last;
        while (i <= j) {
            while (array[i] < pivot) ++i;
            while (array[j] > pivot) --j;
            if (i <= j) {
                SwapFloat(array[i], array[j]);
                ++i;
                --j;
            }
        }
        if (first < j) QuickSortFloat(array, first, j);
        first = i;
    }
    if (last >= first) InsertionSortFloat(array + first, last - first + 1);
}

void ComputeCdf(float* values, float* percents, int n) {
    if (n < 1) return;
    QuickSortFloat(values, 0, n - 1);
    for (int j = 0; j < n; ++j) percents[j] = static_cast<float>((j + 1) * 100.0 / n);
    for (int j = n - 2; j >= 0; --j)
        if (values[j] == values[j + 1]) percents[j] = percents[j + 1];
}
