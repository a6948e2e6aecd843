#pragma once
// What the backcalculation pages share: the "Input error" message of the
// field checks and the framework's length test of a text field.
#include "app/core/pages/exchange.h"
#include "app/core/pages/number_text.h"
#include "app/core/pages/page_model.h"

#include <string>

namespace zk::bk {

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

// The check of a table cell that must hold a number above 0, run when the
// cell is left: the controls are read; a cell in use takes a positive
// finite value or shows `message` and gets its old value back; a cell
// beyond the rows in use holds 1 and shows nothing. False when the entry
// was refused (by the framework's exchange or by this check).
bool CheckPositiveCell(zk::pages::PageModel& page, zk::pages::ControlAccess& controls, int row, const int* ids,
                       CNumberText* cells, float* values, bool inUse, const char* message);

// What a cell accepts: a finite number above 0 (else `positiveMessage`),
// and below `below` when that is above 0 (else `belowMessage`).
struct CellRule {
    const char* positiveMessage = nullptr;
    float below = 0.0f;
    const char* belowMessage = nullptr;
    bool Passes(float v) const { return v > 0 && FiniteCellValue(v) && (below <= 0 || v < below); }
};
// As CheckPositiveCell under `rule`. A cell left as it was shown keeps the
// value behind it when that value passes: a Poisson's ratio of 0.495 shown
// "0.50" is not refused when its cell is merely passed through.
bool CheckCell(zk::pages::PageModel& page, zk::pages::ControlAccess& controls, int row, const int* ids,
               CNumberText* cells, float* values, bool inUse, const CellRule& rule);

}  // namespace zk::bk
