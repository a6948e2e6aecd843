#pragma once
// GTK looks through the X server's visuals for OpenGL ones when the first
// GTK program starts on a server, loading Mesa and LLVM for it (on a fresh
// server about 50 MB and a few tenths of a second); none of our programs
// draws with OpenGL. GDK_GL=disable spares them that.
namespace zk {

// Before the toolkit starts: GDK_GL=disable, unless GDK_GL is set already
// (the user's own choice stays).
void KeepToolkitFromOpenGl();

// Once the toolkit has started (it reads the setting then): the
// environment as it was, so the programs started from ours (the text
// browser) do not inherit the setting.
void RestoreToolkitOpenGlSetting();

}  // namespace zk
