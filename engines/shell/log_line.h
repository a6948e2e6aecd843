#pragma once
// One line of an engine program's run log. Every line built from a text
// ends in CR LF, as the engines have always kept them; the Save Log file
// and the window both rely on that.
#include <cstdint>
#include <string>

namespace zk {
class Archive;
}

namespace zk::shell {

class CLine {
public:
    // Archive identity of the class (lines are stored, never read back).
    static constexpr const char* kClassName = "CLine";
    static constexpr int kSchema = 1;

    CLine() = default;
    explicit CLine(const std::string& text);
    virtual ~CLine();

    virtual const char* GetRuntimeClass() const { return kClassName; }
    // Storing writes the text as a length-prefixed archive string; loading
    // reads nothing and leaves the text as it is.
    virtual void Serialize(zk::Archive& ar);

    std::string GetText() const { return text_; }

protected:
    std::string text_;
};

// The line the engine documents create. It reports itself as a CLine.
class CLogLine : public CLine {
public:
    CLogLine() = default;
    explicit CLogLine(const std::string& text);
    // The backcalculation's iteration record: "Iteration %d %f" + CR LF,
    // the value widened to double, so it always shows six decimals.
    CLogLine(std::int32_t iteration, float rmsPercent);
    ~CLogLine() override;

    // A line whose text is already complete, line break included (for the
    // line sources that format their own text).
    static CLogLine WithExactText(std::string text);
};

}  // namespace zk::shell
