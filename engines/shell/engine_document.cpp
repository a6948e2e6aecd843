/*
 * Loads a document by handing its archive to the caller's function, turning standard exceptions
 * into one message box and a false result. The load can also run inside a wrapper that swaps the
 * message handler for a silent one, so that a failure then shows only in the result.
 */
#include "engines/shell/engine_document.h"

#include "platform/archive.h"
#include "platform/message.h"

#include <exception>
#include <filesystem>

namespace zk::shell {

std::string AbsoluteDocumentPath(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(path, ec);
    return ec ? path : p.string();
}

bool LoadEngineDocument(const std::string& fullPath, const std::function<void(zk::Archive&)>& serialize,
                        std::size_t maxBytes) {
    try {
        zk::Archive ar = zk::Archive::ForLoadingFile(fullPath, maxBytes);
        serialize(ar);
    } catch (const std::exception& e) {
        std::string text = e.what();
        // The path goes in front only when the exception's text lacks it, so it is not shown
        // twice.
        if (text.find(fullPath) == std::string::npos) text = fullPath + "\n" + text;
        zk::MessageBox(text, "Error", zk::MsgButtons::OK, zk::MsgIcon::Error);
        return false;
    }
    return true;
}

bool OpenWithoutMessages(const std::function<bool()>& open) {
    zk::MessageHandler before =
        zk::SetMessageHandler([](const std::string&, const std::string&, zk::MsgButtons buttons, zk::MsgIcon) {
            switch (buttons) {
                case zk::MsgButtons::YesNo:
                case zk::MsgButtons::YesNoCancel:
                    return zk::MsgResult::Yes;
                case zk::MsgButtons::RetryCancel:
                    return zk::MsgResult::Retry;
                default:
                    return zk::MsgResult::OK;
            }
        });
    bool opened = false;
    try {
        opened = open();
    } catch (...) {
        // The earlier handler has to go back on this path too, or later messages would still be
        // answered unseen.
        zk::SetMessageHandler(std::move(before));
        throw;
    }
    zk::SetMessageHandler(std::move(before));
    return opened;
}

}  // namespace zk::shell
