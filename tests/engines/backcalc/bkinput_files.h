/*
 * Turns a set of values into the lines of an input file and then into its text. A test starts from
 * the defaults in InputValues, changes some fields and hands them to Build, which lays the items
 * out in reading order and notes where each named item begins. The test may then overwrite single
 * lines through InputLines before Text or Head joins them for the reader. Values have to be
 * changed before Build and raw lines after it, because the lines are copies with no tie back to
 * the values.
 */
#pragma once
// Backcalculation input files for the tests, written line by line the way
// the main program's run command writes them: one item a line, integers in
// decimal, reals as printf "%g" gives them. Each item's line index is kept
// by name so a test can damage exactly the item it is about.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zk::rendal {
namespace testfiles {

// "%g" keeps six significant digits and drops trailing zeros: 14.0 becomes "14" and 1000000
// becomes "1e+06". A test that compares for equality after reading therefore needs values that fit
// in six digits.
inline std::string G(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

struct Record {
    double location = 0, load = 0, temperature = 0, time = 0;
    std::vector<double> deflections;
};

// Both parts are text, so a test can write a sensor number, a letter mark such as "a" or "x", or
// an overlong string.
struct Deletion {
    std::string location, sensor;
};

// The defaults describe a valid three-layer, seven-sensor file. The per-layer vectors keep five
// entries and the per-sensor ones ten, whatever the counts say, because Build writes these vectors
// whole.
struct InputValues {
    std::string docName = "road.bkd";
    std::string fwdPath = "/data/fwd/road.fwd";
    std::string base = "road";
    int units = 1;
    std::vector<std::string> titles = {"US-59", "Haldrin", "CS-0012", "L1", "J-771", "T3"};
    std::string description = "Test section north of the bridge";
    int layers = 3;
    double radius = 5.9;
    std::string convergence = "n";
    int gradientInterval = 3;
    int maxIterations = 10;
    double modulusTolerance = 1.0, rmsTolerance = 1.5;
    int pavementType = 1;
    int sensors = 7;
    std::string varyThickness = "n";
    int varyLayer = 1;
    std::vector<std::string> layerNames = {"AC", "Base", "Subgrade", "Layer 4", "Layer 5"};
    std::vector<double> thickness = {4.5, 10, 0, 0, 0};
    std::vector<double> poisson = {0.35, 0.4, 0.45, 0.3, 0.3};
    std::vector<double> seed = {500000, 40000, 15000, 0, 0};
    std::vector<double> minimum = {100000, 5000, 2000, 0, 0};
    std::vector<double> maximum = {2000000, 200000, 60000, 0, 0};
    std::vector<double> offsets = {0, 8, 12, 18, 24, 36, 60, 0, 0, 0};
    std::vector<double> weights = {1, 1, 1, 1, 1, 1, 1, 0, 0, 0};
    std::string station = "1250";
    std::string startMilePost = "12.5";
    std::string endMilePost = "14";
    double targetLoad = 9000;
    double stiffModulus = 1000000, stiffPoisson = 0.35;
    std::string includeStiff = "n", varyDepth = "n";
    double stiffDepth = 240;
    int basinCode = 2;
    int first = 0, last = 2;  // 0-based, as written
    std::vector<Record> records = {
        {0, 9000, 77, 0.4, {12.5, 10.1, 8.8, 7.0, 5.6, 3.9, 2.2}},
        {1, 9050, 78, 0.41, {13.0, 10.6, 9.1, 7.2, 5.7, 4.0, 2.3}},
        {2, 8990, 79, 0.42, {11.8, 9.7, 8.4, 6.8, 5.4, 3.8, 2.1}},
    };
    std::string tempAnswer = "y";
    int tempModel = 2;
    double refTemp = 20;
    std::vector<double> tempValues = {30,  15,   0.625, 0.25, 0.3,  0.0035, 45,  0.8,
                                      0.9, 0.92, 0.7,   2.5,  0.75, 0.025,  3.5, -1.5};
    std::vector<Deletion> deletions = {{"1", "2"}, {"2", "a"}};
};

// The file's lines, and the index of each named item (the first line of
// a group such as "thickness" or "records").
struct InputLines {
    std::vector<std::string> lines;
    std::map<std::string, int> at;

    int Index(const std::string& item) const { return at.at(item); }
    // Gives the whole line for overwriting. Unlike the operator of std::map, it throws
    // std::out_of_range for an unknown name, so a misspelt item stops the test instead of adding
    // an entry.
    std::string& operator[](const std::string& item) { return lines.at(at.at(item)); }

    // The last line gets a terminator too; a test that wants none must cut it off afterwards.
    std::string Text(const std::string& eol = "\n") const {
        std::string s;
        for (const auto& l : lines) s += l + eol;
        return s;
    }
    // The first n lines only.
    std::string Head(std::size_t n, const std::string& eol = "\n") const {
        std::string s;
        for (std::size_t i = 0; i < n && i < lines.size(); ++i) s += lines[i] + eol;
        return s;
    }
};

inline InputLines Build(const InputValues& s) {
    InputLines f;
    auto add = [&f](const std::string& name, const std::string& line) {
        // Only the first line under a name is indexed, so "thickness" leads to layer 1 and later
        // lines are reached by adding to the index.
        if (!name.empty() && !f.at.count(name)) f.at[name] = static_cast<int>(f.lines.size());
        f.lines.push_back(line);
    };
    add("docName", s.docName);
    add("fwdPath", s.fwdPath);
    add("report", s.base + ".bko");
    add("stats", s.base + ".bks");
    add("table", s.base + ".txt");
    add("plot", s.base + ".plt");
    add("units", std::to_string(s.units));
    const char* titleNames[] = {"route", "region", "controlSection", "lane", "jobNo", "trialNo"};
    for (int i = 0; i < 6; ++i) add(titleNames[i], s.titles[i]);
    add("description", s.description);
    add("layers", std::to_string(s.layers));
    add("radius", G(s.radius));
    add("convergence", s.convergence);
    add("gradientInterval", std::to_string(s.gradientInterval));
    add("maxIterations", std::to_string(s.maxIterations));
    add("modulusTolerance", G(s.modulusTolerance));
    add("rmsTolerance", G(s.rmsTolerance));
    add("pavementType", std::to_string(s.pavementType));
    add("sensors", std::to_string(s.sensors));
    add("varyThickness", s.varyThickness);
    add("varyLayer", std::to_string(s.varyLayer));
    // Unlike the numeric vectors below, names are written just for the layers in use, so the
    // file's length depends on the layer count.
    for (int i = 0; i < s.layers; ++i) add("layerNames", s.layerNames[i]);
    for (double v : s.thickness) add("thickness", G(v));
    for (double v : s.poisson) add("poisson", G(v));
    for (double v : s.seed) add("seed", G(v));
    for (double v : s.minimum) add("minimum", G(v));
    for (double v : s.maximum) add("maximum", G(v));
    for (double v : s.offsets) add("offsets", G(v));
    for (double v : s.weights) add("weights", G(v));
    add("station", s.station);
    add("startMilePost", s.startMilePost);
    add("endMilePost", s.endMilePost);
    add("targetLoad", G(s.targetLoad));
    add("stiffModulus", G(s.stiffModulus));
    add("stiffPoisson", G(s.stiffPoisson));
    add("includeStiff", s.includeStiff);
    add("varyDepth", s.varyDepth);
    add("stiffDepth", G(s.stiffDepth));
    add("basinCode", std::to_string(s.basinCode));
    add("first", std::to_string(s.first));
    add("last", std::to_string(s.last));
    // Data block: a count (or the representative position) then the records,
    // each value followed by one blank.
    add("count", std::to_string(s.basinCode == 2 ? s.records.size() : 1));
    for (const Record& r : s.records) {
        std::string line = G(r.location) + " " + G(r.load) + " " + G(r.temperature) + " " + G(r.time) + " ";
        for (double d : r.deflections) line += G(d) + " ";
        add("records", line);
    }
    add("tempAnswer", s.tempAnswer);
    add("tempModel", std::to_string(s.tempModel));
    add("refTemp", G(s.refTemp));
    // Model 1 has no value lines; the deletion block then follows the reference temperature
    // directly. The answer in tempAnswer has no influence here, so a test with "n" must remove the
    // block itself.
    if (s.tempModel != 1)
        for (double v : s.tempValues) add("tempValues", G(v));
    // Basin code 3 ends the file with the temperature block, without even a zero count.
    if (s.basinCode != 3) {
        add("deletionCount", std::to_string(s.deletions.size()));
        for (const Deletion& d : s.deletions) {
            add("deletions", d.location);
            // The empty name keeps this line out of the index, so "deletions" leads to the
            // location line of the first pair.
            add("", d.sensor);
        }
    }
    return f;
}

}  // namespace testfiles
}  // namespace zk::rendal
