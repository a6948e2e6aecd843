/*
 * Gives the backcalculation pages one way to refuse an entry and one sequence for leaving a table
 * cell. A page finds the row with RowOf and hands its row arrays to CheckCell, directly or through
 * CheckPositiveCell. That reads the controls, judges the row's text, updates the stored value and
 * writes the controls back. Nothing is kept here between calls.
 */
#include "app/backcalc/pages/page_common.h"

#include "platform/message.h"

#include <cmath>

namespace zk::bk {

void InputError(const std::string& text) {
    zk::MessageBox(text, kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

std::string MaxCharsMessage(int maxChars) {
    return "Please enter no more than " + std::to_string(maxChars) + " characters.";
}

void MaxChars(zk::pages::DataExchange& dx, const std::string& value, int maxChars) {
    if (!dx.TestsLast()) return;
    if (static_cast<int>(dx.Tested(value).size()) > maxChars) dx.Refuse(MaxCharsMessage(maxChars));
}

int RowOf(const int* ids, int n, int controlId) {
    for (int r = 0; r < n; ++r)
        if (ids[r] == controlId) return r;
    return -1;
}

bool FiniteCellValue(float v) { return std::isfinite(v); }

bool CheckPositiveCell(zk::pages::PageModel& page, zk::pages::ControlAccess& controls, int row, const int* ids,
                       CNumberText* cells, float* values, bool inUse, const char* message) {
    // The rule's `below` stays 0, which means no upper limit.
    CellRule rule;
    rule.positiveMessage = message;
    return CheckCell(page, controls, row, ids, cells, values, inUse, rule);
}

bool CheckCell(zk::pages::PageModel& page, zk::pages::ControlAccess& controls, int row, const int* ids,
               CNumberText* cells, float* values, bool inUse, const CellRule& rule) {
    CNumberText& cell = cells[row];
    if (!page.UpdateData(true)) {
        if (inUse)
            cell.SetValue(values[row]);
        else
            cell.Text().clear();
        controls.SetText(ids[row], cell.Text());
        return false;
    }
    bool accepted = true;
    if (inUse) {
        // The copy carries the cell's format, so equal texts mean the cell was not edited. With
        // two decimals 4.126 shows as 4.13; reading that text back would change the stored value
        // to 4.13.
        CNumberText shown = cell;
        shown.SetValue(values[row]);
        const bool untouched = shown.Text() == cell.Text() && rule.Passes(values[row]);
        const float v = cell.GetValue();
        if (untouched) {
            // the value behind the text stays as it is
        } else if (!(v > 0 && FiniteCellValue(v))) {
            InputError(rule.positiveMessage);
            accepted = false;
        } else if (rule.below > 0 && !(v < rule.below)) {
            InputError(rule.belowMessage);
            accepted = false;
        } else {
            values[row] = v;
        }
        // After a refusal values[row] is still the old number, so this also restores the text.
        cell.SetValue(values[row]);
    } else {
        values[row] = 1.0f;
        cell.Text().clear();
    }
    page.UpdateData(false);
    return accepted;
}

}  // namespace zk::bk
