#pragma once
// The check every page window gets: each field the user can type in has a
// name for the messages about it (the page's own, or its labels').
#include "app/core/pages/wx/page_window.h"

#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include <cstddef>
#include <string>
#include <vector>

namespace zk::test {

// "id: name" for every field of the page, and the ids of those without a
// name (a field made without a label beside it or over its column).
struct PageFieldNames {
    std::vector<std::string> named;
    std::vector<int> unnamed;
};

inline void CollectFieldNames(zk::pages::PageWindow* page, wxWindow* parent, PageFieldNames& out) {
    for (wxWindow* w : parent->GetChildren()) {
        auto* text = dynamic_cast<wxTextCtrl*>(w);
        const bool field = (text && text->IsEditable()) || dynamic_cast<wxComboBox*>(w);
        if (field && w->GetId() > 0) {
            const std::string name = page->Model().FieldName(w->GetId());
            if (name.empty())
                out.unnamed.push_back(w->GetId());
            else
                out.named.push_back(std::to_string(w->GetId()) + ": " + name);
        } else if (!field) {
            CollectFieldNames(page, w, out);
        }
    }
}

inline PageFieldNames FieldNamesOf(zk::pages::PageWindow* page) {
    PageFieldNames out;
    if (page) CollectFieldNames(page, page, out);
    return out;
}

// Every field of `page` has a name, and the page has at least `fields`
// fields.
inline void ExpectEveryFieldNamed(zk::pages::PageWindow* page, std::size_t fields) {
    const PageFieldNames names = FieldNamesOf(page);
    const std::string caption = page ? page->Model().Caption() : std::string("(no page)");
    for (int id : names.unnamed) ADD_FAILURE() << caption << ": field " << id << " has no name";
    EXPECT_GE(names.named.size() + names.unnamed.size(), fields) << caption;
}

}  // namespace zk::test
