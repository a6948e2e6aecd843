#include "app/core/pages/wx/context_help.h"

#include <wx/cshelp.h>
#include <wx/window.h>

namespace zk {
namespace pages {

namespace {
ContextHelpHandler& Handler() {
    static ContextHelpHandler handler;
    return handler;
}
}  // namespace

ContextHelpHandler SetContextHelpHandler(ContextHelpHandler handler) {
    ContextHelpHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

void RequestContextHelp(const ContextHelpRequest& request) {
    if (request.helpId == 0) return;
    if (Handler()) {
        Handler()(request);
        return;
    }
    if (wxHelpProvider* provider = wxHelpProvider::Get(); provider && request.control)
        provider->ShowHelp(request.control);
}

}  // namespace pages
}  // namespace zk
