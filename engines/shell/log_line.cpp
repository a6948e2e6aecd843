/*
 * Builds the lines of a run's log: the constructors that take content add the CR LF themselves,
 * while WithExactText keeps the text as given.
 */
#include "engines/shell/log_line.h"

#include "platform/archive.h"

#include <cstdio>

namespace zk::shell {

CLine::CLine(const std::string& text) : text_(text + "\r\n") {}

CLine::~CLine() = default;

void CLine::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) ar << text_;
}

CLogLine::CLogLine(const std::string& text) : CLine(text) {}

CLogLine::CLogLine(std::int32_t iteration, float rmsPercent) {
    // The longest record, an 11-character number and a 47-character float, takes 71 characters, so
    // it is not cut.
    char buf[96];
    std::snprintf(buf, sizeof buf, "Iteration %d %f\r\n", static_cast<int>(iteration), static_cast<double>(rmsPercent));
    text_ = buf;
}

CLogLine::~CLogLine() = default;

CLogLine CLogLine::WithExactText(std::string text) {
    CLogLine line;
    line.text_ = std::move(text);
    return line;
}

}  // namespace zk::shell
