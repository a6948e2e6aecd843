#include "app/backcalc/pages/page_common.h"

#include "platform/message.h"

#include <cmath>

namespace zk_bkpages {

void InputError(const std::string& text) {
    zk::MessageBox(text, kInputErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

std::string MaxCharsMessage(int maxChars) {
    return "Please enter no more than " + std::to_string(maxChars) + " characters.";
}

void MaxChars(zk::pages::DataExchange& dx, const std::string& value, int maxChars) {
    if (!dx.Saving() || dx.Failed()) return;
    if (static_cast<int>(value.size()) > maxChars) {
        zk::pages::FrameworkMessage(MaxCharsMessage(maxChars));
        dx.Fail();
    }
}

int RowOf(const int* ids, int n, int controlId) {
    for (int r = 0; r < n; ++r)
        if (ids[r] == controlId) return r;
    return -1;
}

bool FiniteCellValue(float v) { return std::isfinite(v); }

bool CheckPositiveCell(zk::pages::PageModel& page, zk::pages::ControlAccess& controls, int row,
                       const int* ids, CNumberText* cells, float* values, bool inUse,
                       const char* message) {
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
        const float v = cell.GetValue();
        if (v > 0 && FiniteCellValue(v)) {
            values[row] = v;
        } else {
            InputError(message);
            accepted = false;
        }
        cell.SetValue(values[row]);
    } else {
        values[row] = 1.0f;
        cell.Text().clear();
    }
    page.UpdateData(false);
    return accepted;
}

}  // namespace zk_bkpages
