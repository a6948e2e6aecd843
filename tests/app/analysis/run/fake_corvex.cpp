// A stand-in for the finite-element program, built into a folder of its
// own: it checks that it was started with the document's path and in the
// document's folder, then does what the file "<folder>/fake_mode" says:
//   ok       write <base>.cxo, .rplt and .vplt, end with status 0
//   fail     write nothing, end with status 1
//   partial  write the report only, end with status 0
//   status3  write all three, end with status 3
//   killed   write all three, then be killed (SIGKILL)
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 10;
    const std::string med = argv[1];
    const auto slash = med.rfind('/');
    if (slash == std::string::npos) return 11;
    const std::string folder = med.substr(0, slash);
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd) || folder != cwd) return 12;
    std::string name = med.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    std::string mode;
    std::ifstream(folder + "/fake_mode") >> mode;
    const auto write = [&](const char* ext) { std::ofstream(name + ext) << "1\n"; };
    if (mode == "fail") return 1;
    write(".cxo");
    if (mode == "partial") return 0;
    write(".rplt");
    write(".vplt");
    if (mode == "killed") ::raise(SIGKILL);
    return mode == "status3" ? 3 : 0;
}
