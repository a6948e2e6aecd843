#pragma once
// Opening the one document an engine program is started with.
#include <cstddef>
#include <functional>
#include <string>

namespace zk {
class Archive;
}

namespace zk::shell {

// The path made absolute against the current folder (as it stands when it
// cannot be).
std::string AbsoluteDocumentPath(const std::string& path);

// Reads the whole file at `fullPath` and loads it through `serialize`. A
// file that cannot be read, one larger than `maxBytes` (refused before it
// is read), or one that `serialize` refuses, shows one "Error" message
// naming the file and gives false.
bool LoadEngineDocument(const std::string& fullPath, const std::function<void(zk::Archive&)>& serialize,
                        std::size_t maxBytes = static_cast<std::size_t>(-1));

// Runs `open` with every message it would show answered unseen (its first
// button) and returns its result: main() reads the document before the
// toolkit can show anything; when that fails, the application reads it
// again once it is up and the user sees why.
bool OpenWithoutMessages(const std::function<bool()>& open);

}  // namespace zk::shell
