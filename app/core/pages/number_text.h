#pragma once
// CNumberText: the formatted number behind an edit field. It holds either
// a number printed with its format or nothing: a value outside the active
// bounds, or one that is not finite, leaves the text empty. A negative
// value the format shows as zero reads as zero ("0.00", never "-0.00").
#include <string>

class CNumberText {
public:
    // Bits of the bound flags.
    enum : int { kUpperBound = 1, kLowerBound = 2 };

    CNumberText() = default;
    virtual ~CNumberText() = default;
    CNumberText(const CNumberText&) = default;
    CNumberText& operator=(const CNumberText&) = default;

    // v printed with the format when it passes the bounds and is finite,
    // else the text becomes empty.
    void SetValue(float v);
    // s read as a number (its leading number, 0 when it has none) in single
    // precision, then as SetValue; an empty s gives an empty text.
    void SetText(const std::string& s);
    // n printed with the format, without a bound test: as an integer under
    // an integer format, as a double under a number format.
    void Format(int n);
    // The text read as a number in single precision; 0 when it is empty.
    float GetValue() const;

    void SetFormat(const std::string& format) { m_format = format; }
    void SetFlags(int flags) { m_flags = flags; }
    // The larger of a and b becomes the upper bound, the smaller the lower.
    void SetRange(float a, float b);

    // The text as an edit field shows it. Data exchange reads and writes it
    // as it stands (what the user typed), without formatting.
    const std::string& Text() const { return m_text; }
    std::string& Text() { return m_text; }
    const std::string& GetFormat() const { return m_format; }
    int GetFlags() const { return m_flags; }
    float Lower() const { return m_lower; }
    float Upper() const { return m_upper; }

private:
    bool Passes(float v) const;

    std::string m_text;
    std::string m_format = "%f";
    int m_flags = 0;
    float m_lower = 0.0f;
    float m_upper = 0.0f;
};
