#include "engines/fe/wx/cvx_sim_app.h"

#include "engines/fe/cvx_command_line.h"
#include "engines/shell/engine_document.h"
#include "engines/shell/engine_program.h"
#include "engines/shell/wx/log_view.h"
#include "platform/message.h"

#include <vector>

namespace zk::fe {

std::unique_ptr<StartedRun> StartCorvexRun(std::shared_ptr<CCvxSimDoc> doc) {
    // What the window shows of the document, taken before the run works
    // on it.
    std::string title = doc->Data().GetFileName();
    std::string logBase = doc->ResultBase();
    return zk::shell::StartBusyRun<CCvxSimDoc>(
        doc, std::move(title), std::move(logBase),
        [doc](zk::shell::BackgroundRun& r) {
            // The solver's progress reports ask only whether the window
            // has been closed: it answers its user by itself.
            doc->SetProgressHook([&r] { return !r.StopRequested(); });
            const int result = doc->RunSimulation();
            doc->SetProgressHook({});
            return result;
        },
        kAnalysisCompletedText, kAnalysisFailedText);
}

zk::shell::CMainFrame* OpenCorvexWindow(std::unique_ptr<StartedRun> started, std::function<void(int)> onRunDone) {
    // The .med this document was read from can never be overwritten by an
    // empty save.
    return zk::shell::OpenBusyRunWindow(zk::shell::EngineKind::Corvex, std::move(started), std::move(onRunDone));
}

zk::shell::CMainFrame* OpenCorvexWindow(const std::string& path, std::shared_ptr<CCvxSimDoc> doc,
                                        std::function<void(int)> onRunDone) {
    if (!doc->OnOpenDocument(path)) return nullptr;
    return OpenCorvexWindow(StartCorvexRun(std::move(doc)), std::move(onRunDone));
}

std::unique_ptr<StartedRun> CorvexStartup::StartQuietly(const std::vector<std::string>& args) {
    const std::string path = FileNameFromArguments(args);
    if (path.empty()) return nullptr;
    auto doc = std::make_shared<CCvxSimDoc>();
    if (!zk::shell::OpenWithoutMessages([&] { return doc->OnOpenDocument(path); })) return nullptr;
    return StartCorvexRun(doc);
}

std::unique_ptr<StartedRun> CorvexStartup::StartOrComplain(const std::vector<std::string>& args) {
    const std::string path = FileNameOrComplain(args);
    if (path.empty()) return nullptr;
    auto doc = std::make_shared<CCvxSimDoc>();
    if (!doc->OnOpenDocument(path)) return nullptr;
    return StartCorvexRun(std::move(doc));
}

}  // namespace zk::fe
