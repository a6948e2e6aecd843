#include "engines/doriviz/app/wx/doriviz_app.h"

#include "engines/doriviz/app/dvz_command_line.h"
#include "engines/shell/engine_document.h"
#include "engines/shell/engine_program.h"
#include "engines/shell/wx/log_view.h"
#include "platform/message.h"

#include <vector>

namespace zk::doriviz {

std::unique_ptr<StartedRun> StartDorivizRun(std::shared_ptr<CDorivizDesignDoc> doc, std::function<void()> atReport) {
    // What the window shows of the document, taken before the design
    // works on it.
    const std::string& full = doc->PathName();
    std::string title = full.substr(full.rfind('/') + 1);
    std::string logBase = doc->BaseName();
    return zk::shell::StartBusyRun<CDorivizDesignDoc>(
        doc, std::move(title), std::move(logBase),
        [doc, atReport](zk::shell::BackgroundRun& r) {
            // The solver's log lines and trials ask only whether the window
            // has been closed: it answers its user by itself.
            doc->SetPumpHook([&r, atReport] {
                if (atReport) atReport();
                return !r.StopRequested();
            });
            const int result = doc->RunDesign();
            doc->SetPumpHook({});
            return result;
        },
        kDesignCompletedText, kDesignFailedText);
}

zk::shell::CMainFrame* OpenDorivizWindow(std::unique_ptr<StartedRun> started, std::function<void(int)> onRunDone) {
    // The only write to the .mdd is the one after a design.
    return zk::shell::OpenBusyRunWindow(zk::shell::EngineKind::Doriviz, std::move(started), std::move(onRunDone));
}

zk::shell::CMainFrame* OpenDorivizWindow(const std::string& path, std::shared_ptr<CDorivizDesignDoc> doc,
                                         std::function<void(int)> onRunDone) {
    if (!doc->OnOpenDocument(path)) return nullptr;
    return OpenDorivizWindow(StartDorivizRun(std::move(doc)), std::move(onRunDone));
}

std::unique_ptr<StartedRun> DorivizStartup::StartQuietly(const std::vector<std::string>& args) {
    const std::string path = FileNameFromArguments(args);
    if (path.empty()) return nullptr;
    auto doc = std::make_shared<CDorivizDesignDoc>();
    if (!zk::shell::OpenWithoutMessages([&] { return doc->OnOpenDocument(path); })) return nullptr;
    return StartDorivizRun(doc);
}

std::unique_ptr<StartedRun> DorivizStartup::StartOrComplain(const std::vector<std::string>& args) {
    const std::string path = FileNameOrComplain(args);
    if (path.empty()) return nullptr;
    auto doc = std::make_shared<CDorivizDesignDoc>();
    if (!doc->OnOpenDocument(path)) return nullptr;
    return StartDorivizRun(std::move(doc));
}

}  // namespace zk::doriviz
