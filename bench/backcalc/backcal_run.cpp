// The backcalculation engine as a whole program, for timing from outside
// against the windowed program on the same input file (rendal_run.cpp):
//
//   backcal_run --survey N [stiff] FILE   writes the benchmark's survey of N
//                                         locations to FILE
//   backcal_run FILE                      runs the engine on FILE; the result
//                                         files go beside it
//
// Exit status 0 when the run completed.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <string>

#include "engines/backcalc/bkdriver.h"
#include "engines/backcalc/bkinput.h"
#include "tests/engines/backcalc/bk_survey.h"

int main(int argc, char** argv) {
    using namespace zk::rendal;
    try {
        if (argc >= 4 && std::string(argv[1]) == "--survey") {
            testfiles::SurveyOptions o;
            o.locations = std::atoi(argv[2]);
            o.stiffLayer = argc == 5 && std::string(argv[3]) == "stiff";
            std::ofstream(argv[argc - 1], std::ios::binary) << testfiles::Build(testfiles::Survey(o)).Text();
            return 0;
        }
        if (argc != 2) {
            std::fprintf(stderr, "usage: backcal_run FILE | backcal_run --survey N [stiff] FILE\n");
            return 2;
        }
        const std::string input = argv[1];
        const std::size_t slash = input.find_last_of('/');
        auto run = std::make_unique<BkRunData>();
        BkDriverOptions options;
        options.folder = slash == std::string::npos ? std::string() : input.substr(0, slash);
        BackcalHooks hooks;
        hooks.driver = [&](BkRunData& r) { bkdriver(r, options); };
        backcal(static_cast<int>(input.size()), input.c_str(), *run, hooks);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
