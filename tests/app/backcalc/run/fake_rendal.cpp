// A stand-in for the backcalculation program: records its arguments, its
// working folder and the input file it was given into
// fake_rendal_record.txt of its working folder, then acts as
// FAKE_RENDAL_MODE says: "results" (default) writes the four result files
// named in the input file, "none" writes none, "report" only the report,
// "fail" writes them all and ends with status 3, "killed" writes them all
// and is then killed (SIGKILL).
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    char cwd[PATH_MAX] = {};
    if (::getcwd(cwd, sizeof cwd) == nullptr) return 10;
    std::ofstream record("fake_rendal_record.txt", std::ios::binary);
    record << cwd << '\n' << argc << '\n';
    for (int i = 0; i < argc; ++i) record << argv[i] << '\n';
    if (argc < 2) return 11;
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) return 12;
    std::stringstream text;
    text << in.rdbuf();
    record << "--- input\n" << text.str();
    record.close();

    std::vector<std::string> lines;
    std::istringstream split(text.str());
    for (std::string l; std::getline(split, l);) lines.push_back(l);
    if (lines.size() < 6) return 13;

    const char* env = std::getenv("FAKE_RENDAL_MODE");
    const std::string mode = env ? env : "results";
    if (mode == "none") return 0;
    for (int i = 2; i < 6; ++i) {
        std::ofstream out(lines[i], std::ios::binary | std::ios::trunc);
        out << "result of " << lines[0] << '\n';
        if (mode == "report") break;
    }
    if (mode == "killed") ::raise(SIGKILL);
    return mode == "fail" ? 3 : 0;
}
