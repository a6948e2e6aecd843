// A document file (the kind chosen at build time): whatever loads must save,
// the saved bytes must load again, and saving that gives the same bytes.
// A refused file is fine; anything else thrown is a finding.
#include "fuzz/fuzz_util.h"
#include "platform/archive.h"

#include ZK_FUZZ_DOC_HEADER

#include <cstdint>
#include <vector>

namespace {

using Doc = ZK_FUZZ_DOC_CLASS;

std::vector<std::uint8_t> Store(Doc& d) {
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    return ar.Buffer();
}

bool Load(Doc& d, std::vector<std::uint8_t> bytes) {
    try {
        zk::Archive ar = zk::Archive::ForLoading(std::move(bytes));
        d.Serialize(ar);
        return true;
    } catch (const zk::ArchiveError&) {
    } catch (const IncompatibleFileError&) {
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Doc first;  // no version asked for: any stored version is taken
    if (!Load(first, std::vector<std::uint8_t>(data, data + size))) return 0;
    const std::vector<std::uint8_t> saved = Store(first);
    Doc second;
    if (!Load(second, saved)) zk_fuzz::Finding("a saved document does not load");
    if (Store(second) != saved) zk_fuzz::Finding("a reloaded document saves differently");
    return 0;
}
