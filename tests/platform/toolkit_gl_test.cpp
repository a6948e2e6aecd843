// The toolkit kept from OpenGL: GDK_GL=disable set for it unless the user
// set GDK_GL, and the environment as it was once the toolkit has read it.
#include "platform/toolkit_gl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// GDK_GL as the environment has it; "(unset)" when it has none.
std::string Gl() {
    const char* v = std::getenv("GDK_GL");
    return v ? v : "(unset)";
}

TEST(ToolkitOpenGl, DisabledForTheToolkitAndTheUsersSettingKept) {
    const struct {
        const char* before;  // null: unset
        const char* during;
        const char* after;
    } cases[] = {
        {nullptr, "disable", "(unset)"},
        {"always", "always", "always"},
        {"disable", "disable", "disable"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before ? c.before : "(unset)");
        if (c.before)
            ::setenv("GDK_GL", c.before, 1);
        else
            ::unsetenv("GDK_GL");
        zk::KeepToolkitFromOpenGl();
        EXPECT_EQ(Gl(), c.during);
        zk::RestoreToolkitOpenGlSetting();
        EXPECT_EQ(Gl(), c.after);
        // Restoring twice changes nothing more.
        zk::RestoreToolkitOpenGlSetting();
        EXPECT_EQ(Gl(), c.after);
    }
    ::unsetenv("GDK_GL");
}

}  // namespace
