#pragma once
// How many Tab stops GTK gives a window's widget: it and the parts inside
// it that take the focus. -1 outside GTK (the test then has nothing to ask).
#include <wx/window.h>

#include <set>

#include <dlfcn.h>

namespace zk::test {

inline int GtkTabStops(wxWindow* window) {
    using Forall = void (*)(void*, void (*)(void*, void*), void*);
    struct Api {
        int (*canFocus)(void*) = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_can_focus"));
        int (*visible)(void*) = reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
        Forall forall = reinterpret_cast<Forall>(dlsym(RTLD_DEFAULT, "gtk_container_forall"));
        unsigned long (*containerType)() =
            reinterpret_cast<unsigned long (*)()>(dlsym(RTLD_DEFAULT, "gtk_container_get_type"));
        int (*isA)(void*, unsigned long) =
            reinterpret_cast<int (*)(void*, unsigned long)>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
        std::set<void*> stops;  // GTK may reach a part twice (as child and as internal child)
        static void Visit(void* widget, void* data) {
            auto* a = static_cast<Api*>(data);
            if (!a->visible(widget)) return;
            if (a->canFocus(widget)) a->stops.insert(widget);
            if (a->isA(widget, a->containerType())) a->forall(widget, &Api::Visit, data);
        }
    } api;
    if (!api.canFocus || !api.visible || !api.forall || !api.containerType || !api.isA || !window ||
        !window->GetHandle())
        return -1;
    Api::Visit(window->GetHandle(), &api);
    return static_cast<int>(api.stops.size());
}

}  // namespace zk::test
