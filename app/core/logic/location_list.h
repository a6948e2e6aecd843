#pragma once
// The recent-location lists of the location bar: what each drop-down list
// holds and which values it remembers. Each list shows at most the value
// it never forgets (0 for the start list, the last location for the end
// list) plus the 6 most recent other values.
#include <deque>
#include <string>
#include <vector>

class CLocationListModel {
public:
    static constexpr int kMaxRecent = 6;

    // The start list never forgets 0; the end list never forgets the last
    // location.
    enum class Kind { Start, End };
    explicit CLocationListModel(Kind kind) : m_kind(kind) {}

    // Adds a location: lists its "%3d" text unless the same text is listed
    // already (then nothing changes); remembers it, dropping the oldest
    // remembered value and its text once 6 are remembered.
    void Add(int location);
    // Empties the shown list; the remembered values stay.
    void ResetItems() { m_items.clear(); }
    // The last location (highest location number); negative values ignored.
    void SetLastLocation(int n) {
        if (n >= 0) m_last = n;
    }
    int LastLocation() const { return m_last; }

    const std::vector<std::string>& Items() const { return m_items; }
    const std::deque<int>& Recent() const { return m_recent; }

    static std::string Format(int location);  // "%3d"
    // A list's edit text read as an integer: leading blanks, optional sign,
    // decimal digits; 0 when there is no number.
    static int Parse(const std::string& text);

private:
    bool Kept(int location) const { return m_kind == Kind::Start ? location == 0 : location == m_last; }
    Kind m_kind;
    int m_last = 0;
    std::vector<std::string> m_items;
    std::deque<int> m_recent;
};
