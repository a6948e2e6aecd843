#pragma once
// The engines' input files are line records. A text from a document (a
// path, a name, a title) that holds a line break would end its record and
// start records of its own; any other control character is no part of a
// name either. Such a text is refused before anything is written, naming
// the field it came from.
#include <string>
#include <string_view>
#include <vector>

namespace zk {

inline bool HasControlCharacter(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) return true;
    }
    return false;
}

// Empty when `text` can stand as one record; else the message for the
// user, naming `field` (as "the Route", "the FWD data file path").
inline std::string RecordTextProblem(const std::string& field, std::string_view text) {
    if (!HasControlCharacter(text)) return std::string();
    std::string name = field;
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name + " holds a line break or another control character, which no input file of a run can take.\n"
                  "Change it, then run again.";
}

// A text an input file carries, with the name the message gives it.
struct RecordField {
    std::string name;
    std::string text;
};

// The message for the first of `fields` that cannot stand as one record;
// empty when all can.
inline std::string RecordTextProblem(const std::vector<RecordField>& fields) {
    for (const RecordField& f : fields)
        if (std::string why = RecordTextProblem(f.name, f.text); !why.empty()) return why;
    return std::string();
}

}  // namespace zk
