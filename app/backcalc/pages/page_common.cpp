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

}  // namespace zk_bkpages
