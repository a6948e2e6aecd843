#pragma once
// What the backcalculation pages share: the "Input error" message of the
// field checks and the framework's length test of a text field.
#include "app/core/pages/exchange.h"

#include <string>

namespace zk_bkpages {

constexpr const char* kInputErrorTitle = "Input error";
constexpr const char* kWarningTitle = "Warning";

// Shows a refused entry's message ("Input error", error icon).
void InputError(const std::string& text);

// "Please enter no more than 8 characters."
std::string MaxCharsMessage(int maxChars);
// The framework's test of a text field's length (saving only): a longer
// text is refused with its message and the exchange stops.
void MaxChars(zk::pages::DataExchange& dx, const std::string& value, int maxChars);

// The index of controlId in ids[0..n-1], -1 when it is not there.
int RowOf(const int* ids, int n, int controlId);

// A cell number: the text read as a number, kept only when finite.
bool FiniteCellValue(float v);

}  // namespace zk_bkpages
