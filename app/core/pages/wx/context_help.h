#pragma once
// Context help of the data pages and dialogs. A page knows its topic file
// and its (control id, help id) table; showing the text is the program's
// business. The program installs a handler; without one a wxHelpProvider,
// when there is one, is asked for the control's help.
#include "app/core/logic/help_ids.h"

#include <cstdint>
#include <functional>
#include <string>

class wxWindow;

namespace zk {
namespace pages {

struct ContextHelpRequest {
    wxWindow* control = nullptr;              // the control asked about
    std::string topicFile;                    // "title.txt"
    const zk::help::IdPair* table = nullptr;  // the window's whole table
    std::uint32_t controlId = 0;
    std::uint32_t helpId = 0;  // 0x80000000 + dialog id x 65536 + control id
};

using ContextHelpHandler = std::function<void(const ContextHelpRequest&)>;

// Installs a handler and returns the one it replaces (may be empty).
ContextHelpHandler SetContextHelpHandler(ContextHelpHandler handler);
// Passes a request to the handler. Requests without a help id are dropped.
void RequestContextHelp(const ContextHelpRequest& request);

}  // namespace pages
}  // namespace zk
