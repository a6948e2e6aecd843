#include "platform/toolkit_gl.h"

#include <cstdlib>

namespace zk {

namespace {
bool& SetByUs() {
    static bool set = false;
    return set;
}
}  // namespace

void KeepToolkitFromOpenGl() {
    if (std::getenv("GDK_GL")) return;
    ::setenv("GDK_GL", "disable", 1);
    SetByUs() = true;
}

void RestoreToolkitOpenGlSetting() {
    if (!SetByUs()) return;
    ::unsetenv("GDK_GL");
    SetByUs() = false;
}

}  // namespace zk
