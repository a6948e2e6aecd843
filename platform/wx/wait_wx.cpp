#include "platform/wx/wait_wx.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

namespace zk {

int WaitKeepingWindowsPainted(ChildProcess& child, const std::function<void()>& alsoWhileWaiting) {
    if (!wxTheApp) return child.Wait(alsoWhileWaiting);
    wxEventLoopGuarantor haveLoop;  // also when called before the main loop runs
    wxWindowDisabler noInput;
    wxBusyCursor busy;
    return child.Wait([&] {
        if (alsoWhileWaiting) alsoWhileWaiting();
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) loop->YieldFor(wxEVT_CATEGORY_UI);
    });
}

}  // namespace zk
