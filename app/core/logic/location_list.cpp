#include "app/core/logic/location_list.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

std::string CLocationListModel::Format(int location) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%3d", location);
    return buf;
}

int CLocationListModel::Parse(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

void CLocationListModel::Add(int location) {
    const std::string text = Format(location);
    if (std::find(m_items.begin(), m_items.end(), text) != m_items.end()) return;
    m_items.push_back(text);
    // The value the list never forgets is not remembered at all, so it can
    // never be the oldest one dropped.
    if (Kept(location)) return;
    m_recent.push_back(location);
    if (static_cast<int>(m_recent.size()) <= kMaxRecent) return;
    const int oldest = m_recent.front();
    m_recent.pop_front();
    // Still remembered (added again after a reset) or now the kept value:
    // its text stays listed.
    if (Kept(oldest) || std::find(m_recent.begin(), m_recent.end(), oldest) != m_recent.end()) return;
    const auto it = std::find(m_items.begin(), m_items.end(), Format(oldest));
    if (it != m_items.end()) m_items.erase(it);
}
