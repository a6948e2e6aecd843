#pragma once
// Help ids and help-book paths shared by every window of the main program.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zk::help {

// The framework's help contexts carry a 64 K base (command, resource ...);
// the book is keyed by what is left: ids above 65536 are brought into
// 1..65536 (65536 stays, 65537 gives 1, 131200 gives 128).
std::uint32_t ReduceContextId(std::uint32_t id);

// Help id of a control: 0x80000000 + dialog id x 65536 + control id.
constexpr std::uint32_t MakeHelpId(std::uint32_t dialogId, std::uint32_t controlId) {
    return 0x80000000u + dialogId * 65536u + controlId;
}

// A window's table of (control id, help id) pairs, ended by {0, 0}.
struct IdPair {
    std::uint32_t controlId;
    std::uint32_t helpId;
};
// The help id of a control, 0 when the table does not list it.
std::uint32_t FindHelpId(const IdPair* table, std::uint32_t controlId);

// The help book: <installation folder>/zelkor.htb.
std::string BookPath(const std::string& exeDirectory);
// Where a window's pop-up texts live inside the book: "text/<topic file>".
std::string TopicPath(const std::string& topicFile);

// A pop-up topic file: blocks opened by a line ".topic <id>" (decimal or
// 0x hex), each followed by its text up to the next ".topic" line or the
// end; surrounding blank lines are dropped, CRLF or LF.
std::map<std::uint32_t, std::string> ParseTopicFile(const std::string& text);

}  // namespace zk::help
