#include "platform/wx/gtk_widgets_wx.h"

#include <wx/combobox.h>
#include <wx/menuitem.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

namespace zk::gtk {

#ifdef __WXGTK__
namespace {

struct Api {
    void (*setSensitive)(void*, int) = nullptr;
    void* (*binChild)(void*) = nullptr;
    unsigned long (*connect)(void*, const char*, void (*)(), void*, void*, int) = nullptr;
    void (*setCanFocus)(void*, int) = nullptr;
    void (*forall)(void*, void (*)(void*, void*), void*) = nullptr;
    void (*setOpacity)(void*, double) = nullptr;
    unsigned long (*containerType)() = nullptr;
    int (*isA)(void*, unsigned long) = nullptr;
    bool ok() const {
        return setSensitive && binChild && connect && setCanFocus && forall && setOpacity && containerType && isA;
    }
};

template <class F>
void Find(F& f, const char* name) {
    f = reinterpret_cast<F>(::dlsym(RTLD_DEFAULT, name));
}

const Api& Get() {
    static const Api api = [] {
        Api a;
        Find(a.setSensitive, "gtk_widget_set_sensitive");
        Find(a.binChild, "gtk_bin_get_child");
        Find(a.connect, "g_signal_connect_data");
        Find(a.setCanFocus, "gtk_widget_set_can_focus");
        Find(a.forall, "gtk_container_forall");
        Find(a.setOpacity, "gtk_widget_set_opacity");
        Find(a.containerType, "gtk_container_get_type");
        Find(a.isA, "g_type_check_instance_is_a");
        return a;
    }();
    return api;
}

struct Selected {
    wxMenuItem* item;
    void (*onSelect)(wxMenuItem*);
};

void OnSelectSignal(void*, void* data) {
    auto* s = static_cast<Selected*>(data);
    s->onSelect(s->item);
}

void FreeSelected(void* data, void*) { delete static_cast<Selected*>(data); }

}  // namespace

bool Available() { return Get().ok(); }

void KeepSelectable(wxMenuItem* item, bool enabled) {
    const Api& api = Get();
    void* widget = item ? item->GetMenuItem() : nullptr;
    if (!api.ok() || !widget) return;
    api.setSensitive(widget, 1);
    // Not every theme draws an insensitive label inside a sensitive item
    // greyed: it is faded as well.
    if (void* label = api.binChild(widget)) {
        api.setSensitive(label, enabled ? 1 : 0);
        api.setOpacity(label, enabled ? 1.0 : 0.45);
    }
}

void OnSelect(wxMenuItem* item, void (*onSelect)(wxMenuItem*)) {
    const Api& api = Get();
    void* widget = item ? item->GetMenuItem() : nullptr;
    if (!api.ok() || !widget || !onSelect) return;
    api.connect(widget, "select", reinterpret_cast<void (*)()>(&OnSelectSignal), new Selected{item, onSelect},
                reinterpret_cast<void*>(&FreeSelected), 0);
}

void OneTabStop(wxComboBox* combo) {
    const Api& api = Get();
    void* widget = combo ? static_cast<void*>(combo->GetHandle()) : nullptr;
    if (!api.ok() || !widget) return;
    struct Walk {
        const Api* api;
        void* entry;
        // Every part but the text field (the button, and what holds it)
        // is left out of the focus.
        static void Child(void* child, void* data) {
            auto* w = static_cast<Walk*>(data);
            if (child == w->entry) return;
            w->api->setCanFocus(child, 0);
            if (w->api->isA(child, w->api->containerType())) w->api->forall(child, &Walk::Child, data);
        }
    } walk{&api, api.binChild(widget)};
    if (!walk.entry) return;  // a read-only combo is one stop already
    api.setCanFocus(widget, 0);
    api.forall(widget, &Walk::Child, &walk);
}

#else

bool Available() { return false; }
void KeepSelectable(wxMenuItem*, bool) {}
void OnSelect(wxMenuItem*, void (*)(wxMenuItem*)) {}
void OneTabStop(wxComboBox*) {}

#endif

}  // namespace zk::gtk
