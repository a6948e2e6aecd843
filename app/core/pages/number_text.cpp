#include "app/core/pages/number_text.h"

#include "app/core/pages/number_format.h"

#include <cmath>

using zk::pages::FormatDouble;
using zk::pages::FormatInt;
using zk::pages::ParseLeadingNumber;
using zk::pages::ToFloat;

bool CNumberText::Passes(float v) const {
    if (!std::isfinite(v)) return false;
    if ((m_flags & kUpperBound) && v > m_upper) return false;
    if ((m_flags & kLowerBound) && v < m_lower) return false;
    return true;
}

void CNumberText::SetValue(float v) {
    m_text = Passes(v) ? FormatDouble(m_format, static_cast<double>(v)) : std::string();
}

void CNumberText::SetText(const std::string& s) {
    if (s.empty()) {
        m_text.clear();
        return;
    }
    SetValue(ToFloat(ParseLeadingNumber(s)));
}

void CNumberText::Format(int n) { m_text = FormatInt(m_format, n); }

float CNumberText::GetValue() const { return ToFloat(ParseLeadingNumber(m_text)); }

void CNumberText::SetRange(float a, float b) {
    m_upper = a > b ? a : b;
    m_lower = a > b ? b : a;
}
