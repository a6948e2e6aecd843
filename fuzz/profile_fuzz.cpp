// The profile file: any text reads without fault, and a write keeps its
// promise: the key written reads back, and a key of another section reads
// as it did before.
#include "fuzz/fuzz_util.h"
#include "platform/profile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zk::ProfileFile p(zk_fuzz::WriteScratch("zelkor.ini", data, size));
    const std::string folder = p.GetString("Program_Info", "Exe_Directory", "none");
    (void)p.GetInt("Numbers", "neg", 7);
    if (!p.WriteString("Fuzz", "Written", "a value")) return 0;
    if (p.GetString("Fuzz", "Written") != "a value") zk_fuzz::Finding("the written value does not read back");
    if (p.GetString("Program_Info", "Exe_Directory", "none") != folder)
        zk_fuzz::Finding("a write changed another section");
    // A key held twice keeps its second line after a delete, as on the
    // platform these files come from; only that the delete runs is asked.
    (void)p.DeleteKey("Fuzz", "Written");
    return 0;
}
