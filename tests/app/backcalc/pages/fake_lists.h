/*
 * Holds items, selected positions and current item by control id, where the dialog writes them
 * through the access interfaces and a test reads or changes them directly. A change made by a test
 * notifies nobody: the test must then send the command or call the handler itself.
 */
#pragma once
// List boxes, drop-down lists and scroll bars as a table, for driving the
// data dialogs without windows.
#include "app/backcalc/pages/list_box_access.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace zk {
namespace pages {
namespace test {

class FakeLists : public ListBoxAccess {
public:
    // A refill drops both kinds of selection, so a dialog that wants one has to set it afterwards.
    void SetItems(int id, const std::vector<std::string>& list) override {
        items[id] = list;
        selected[id].clear();
        current[id] = -1;
    }
    std::vector<int> GetSelections(int id) const override {
        auto it = selected.find(id);
        return it == selected.end() ? std::vector<int>() : std::vector<int>(it->second.begin(), it->second.end());
    }
    // A negative index means every item; an index past the end changes nothing, as only existing
    // positions are visited.
    void SetSelected(int id, int index, bool on) override {
        const int count = static_cast<int>(items[id].size());
        for (int i = 0; i < count; ++i)
            if (index < 0 || i == index) {
                if (on)
                    selected[id].insert(i);
                else
                    selected[id].erase(i);
            }
    }
    int GetCurSel(int id) const override {
        auto it = current.find(id);
        return it == current.end() ? -1 : it->second;
    }
    void SetCurSel(int id, int index) override { current[id] = index; }

    // What the user does: select exactly these items.
    void Select(int id, const std::vector<int>& indices) {
        // Positions are not checked against the items.
        selected[id] = std::set<int>(indices.begin(), indices.end());
    }

    std::map<int, std::vector<std::string>> items;
    std::map<int, std::set<int>> selected;
    std::map<int, int> current;
};

struct Bar {
    int position = -1, minimum = 0, maximum = -1;
};

class FakeBars : public ScrollBarAccess {
public:
    void SetScrollBar(int id, int position, int minimum, int maximum) override {
        bars[id] = Bar{position, minimum, maximum};
    }
    std::map<int, Bar> bars;
};

}  // namespace test
}  // namespace pages
}  // namespace zk
