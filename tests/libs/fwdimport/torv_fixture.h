#pragma once
// Builds Torv FWD data files for the tests: header settings and drop rows to
// text, with LF or CRLF line ends. Every field sits under its run of '-' in
// the column ruler, values right-aligned, the time label last on the line.
#include <cstdio>
#include <string>
#include <vector>

namespace torv_test {

struct DropRow {
    double station = 0;  // distance
    int drop = 1;
    double load = 0;
    std::vector<double> deflections;  // one per sensor of the table
    double temperature = 70.0;
    std::string time = "10:00:00";
    double airTemperature = 65.0;  // the unused number before the temperature
    std::string lane = "L1";       // one unused text field
};

class TorvFixture {
public:
    std::string plateRadius = "5.91";
    std::string radiusUnit = "in";
    bool plateRadiusLine = true;
    std::string dropSequence = "2";
    std::string noOfDrops = "4";
    std::string recordDrop = "Y";
    std::vector<std::string> positions{"CENTER", "BEHIND", "BEHIND", "BEHIND", "BEHIND", "BEHIND", "BEHIND"};
    std::vector<double> offsets{0, 8, 12, 18, 24, 36, 60};
    std::vector<std::string> offsetTexts;  // when given, written in place of the offsets
    bool distanceLine = true;
    bool sensorLines = true;                  // false: the ruler comes before any sensor line
    std::string columnKeyword = "I Channel";  // or "I Sensor Number"
    std::vector<std::string> extraHeader;     // inserted before the sensor lines
    std::vector<std::string> data;            // lines after the ruler

    static constexpr int kColumn = 8;  // sensor table column width

    // Field widths of a data line, in ruler order.
    static constexpr int kStationW = 8, kDropW = 4, kLoadW = 8, kDeflW = 7, kAirW = 6, kTempW = 6, kLaneW = 4,
                         kTimeW = 8;

    static std::string Right(const std::string& s, int width) {
        return s.size() >= static_cast<size_t>(width) ? s : std::string(width - s.size(), ' ') + s;
    }
    static std::string Fixed(double v, int decimals) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        return buf;
    }
    static std::string Key(const std::string& kindAndKeyword) {
        std::string s = kindAndKeyword;
        if (s.size() < 18) s.append(18 - s.size(), ' ');
        return s + ": ";
    }

    size_t TableSensors() const { return positions.size(); }

    std::string Row(const DropRow& r) const {
        std::string s = "D";
        s += " " + Right(Fixed(r.station, 1), kStationW);
        s += " " + Right(std::to_string(r.drop), kDropW);
        s += " " + Right(Fixed(r.load, 1), kLoadW);
        for (size_t j = 0; j < TableSensors(); ++j)
            s += " " + Right(Fixed(j < r.deflections.size() ? r.deflections[j] : 0.0, 2), kDeflW);
        s += " " + Right(Fixed(r.airTemperature, 1), kAirW);
        s += " " + Right(Fixed(r.temperature, 1), kTempW);
        s += " " + Right(r.lane, kLaneW);
        s += " " + r.time;
        return s;
    }

    // Where Row's fields start: the deflection of table sensor j, and the
    // temperature.
    size_t DeflectionColumn(size_t j) const {
        return 1 + (1 + kStationW) + (1 + kDropW) + (1 + kLoadW) + 1 + j * (kDeflW + 1);
    }
    size_t TemperatureColumn() const { return DeflectionColumn(TableSensors()) + kAirW + 1; }
    // `row` with the field of `width` characters at `column` replaced by
    // `text`, right-aligned (cut to the width).
    static std::string WithText(std::string row, size_t column, int width, const std::string& text) {
        return row.replace(column, static_cast<size_t>(width), Right(text, width).substr(0, static_cast<size_t>(width)));
    }

    std::string Ruler() const {
        std::string s = "J";
        auto run = [&s](int w) { s += " " + std::string(w, '-'); };
        run(kStationW);
        run(kDropW);
        run(kLoadW);
        for (size_t j = 0; j < TableSensors(); ++j) run(kDeflW);
        run(kAirW);
        run(kTempW);
        run(kLaneW);
        run(kTimeW);
        return s;
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> l;
        l.push_back("H Operator: Fixture builder");
        l.push_back("H Site: Test road, lane 1");
        l.push_back(Key("D TORV FWD FILE") + "Torv FWD data");
        l.push_back(Key("D Machine Type") + "Torv 8000");
        l.push_back(Key("D Date Created") + "2026-03-04");
        l.push_back(Key("D Load Mode") + "1");
        if (plateRadiusLine) {
            std::string v = plateRadius;
            if (v.size() < 10) v.append(10 - v.size(), ' ');
            l.push_back(Key("D Plate Radius") + v + radiusUnit);
        }
        l.push_back(Key("D Plate Cal Factor") + "1.002");
        l.push_back(Key("D Drop Sequence") + dropSequence);
        l.push_back(Key("D No of drops") + noOfDrops);
        l.push_back(Key("D Record Drop?") + recordDrop);
        for (const std::string& e : extraHeader) l.push_back(e);
        std::vector<std::string> sensorLines_;
        if (sensorLines) {
            std::string ch = Key(columnKeyword), id = Key("I Sensor ID"), dist = Key("I Distance"),
                        pos = Key("I Position");
            for (size_t j = 0; j < TableSensors(); ++j) {
                ch += Right(std::to_string((j + 1) % 10), kColumn);
                id += Right("S" + std::to_string(1001 + j), kColumn);
                dist += Right(j < offsetTexts.size() ? offsetTexts[j] : Fixed(j < offsets.size() ? offsets[j] : 0.0, 1),
                              kColumn);
                pos += Right(positions[j], kColumn);
            }
            sensorLines_ = {ch, id, dist, pos};
            if (!distanceLine) sensorLines_ = {ch, id, pos};
        }
        l.insert(l.end(), sensorLines_.begin(), sensorLines_.end());
        l.push_back("c Remark: sensors checked before the run");
        l.push_back("J Station Drop     Load  Deflections");
        l.push_back("J   (ft)           (lb)  (mils)");
        l.push_back(Ruler());
        l.insert(l.end(), data.begin(), data.end());
        return l;
    }

    std::string Text(bool crlf = false) const {
        std::string t;
        for (const std::string& line : Lines()) t += line + (crlf ? "\r\n" : "\n");
        return t;
    }

    // Adds one location: its drops numbered 1..loads.size() with these loads
    // and deflections scaled from a basin of 10, 8, 7, ... mils.
    void AddLocation(double station, const std::vector<double>& loads, double temperature = 70.0,
                     const std::string& lastTime = "10:00:00") {
        for (size_t k = 0; k < loads.size(); ++k) {
            DropRow r;
            r.station = station;
            r.drop = static_cast<int>(k + 1);
            r.load = loads[k];
            for (size_t j = 0; j < TableSensors(); ++j) r.deflections.push_back(10.0 - j);
            r.temperature = temperature;
            r.time = k + 1 == loads.size() ? lastTime : "09:59:5" + std::to_string(k);
            data.push_back(Row(r));
        }
    }
};

}  // namespace torv_test
