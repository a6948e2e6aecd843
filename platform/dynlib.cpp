/*
 * Turns a library name written the Windows way into a loaded shared object. The name is first
 * reduced to a bare file name, which is then tried in each absolute folder of the caller's list
 * until one loads. The resulting object owns the handle, so symbol addresses taken from it hold
 * only while it lives.
 */
#include "platform/dynlib.h"

#include "platform/ascii.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <climits>

namespace zk {

namespace {

std::string TrimSlashes(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace

std::string MapLibraryName(const std::string& windowsName) {
    const auto sep = windowsName.find_last_of("/\\");
    std::string base = sep == std::string::npos ? windowsName : windowsName.substr(sep + 1);
    if (base.size() > 3 && AsciiLower(base.substr(base.size() - 3)) == ".so") return base;
    const auto dot = base.rfind('.');
    // Only the last extension goes: "a.b.dll" gives "a.b.so". A dot in first place is part of the
    // name, so ".dll" gives ".dll.so".
    if (dot != std::string::npos && dot > 0) base.erase(dot);
    if (base.empty()) return base;
    return AsciiLower(base) + ".so";
}

std::string ProgramDirectory() {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from n. The "." returned on
    // failure is relative, and Load skips it.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string exe(buf, static_cast<std::size_t>(n));
    const auto slash = exe.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return exe.substr(0, slash);
}

std::vector<std::string> LibrarySearchDirs(const std::string& exeDirectory) {
    std::vector<std::string> dirs{ProgramDirectory()};
    const std::string exe = TrimSlashes(exeDirectory);
    if (!exe.empty() && exe != dirs.front()) dirs.push_back(exe);
    return dirs;
}

std::unique_ptr<DynamicLibrary> DynamicLibrary::Load(const std::string& name,
                                                     const std::vector<std::string>& searchDirs, std::string* error) {
    const std::string file = MapLibraryName(name);
    std::string why;
    if (file.empty()) {
        if (error) *error = "No library name was given.";
        return nullptr;
    }
    for (const auto& d : searchDirs) {
        // Only absolute folders: a relative one would depend on the
        // current folder, which must never decide what code is loaded.
        if (d.empty() || d[0] != '/') continue;
        const std::string dir = TrimSlashes(d);
        const std::string path = (dir == "/" ? "" : dir) + "/" + file;
        struct stat st;
        // A missing file leaves why empty; that is how the end tells "cannot find" from "cannot
        // load".
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        ::dlerror();
        // RTLD_NOW resolves undefined symbols here, so a library with an unmet one fails now and
        // the next folder is tried, instead of failing at a later call.
        if (void* h = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(h, path));
        }
        const char* e = ::dlerror();
        // The first failure is kept, as it comes from the folder with the highest precedence.
        if (why.empty()) why = e ? e : ("cannot load " + path);
    }
    if (error) {
        if (!why.empty()) {
            *error = "Cannot load the library " + name + ": " + why;
        } else {
            std::string where;
            for (const auto& d : searchDirs) {
                if (d.empty() || d[0] != '/') continue;
                where += (where.empty() ? "" : ", ") + TrimSlashes(d);
            }
            *error = "Cannot find the library " + name + " (" + file + ") in " +
                     (where.empty() ? std::string("any folder") : where) + ".";
        }
    }
    return nullptr;
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_) ::dlclose(handle_);
}

void* DynamicLibrary::Symbol(const std::string& name, std::string* error) const {
    ::dlerror();
    void* p = ::dlsym(handle_, name.c_str());
    if (!p && error) *error = "The library " + path_ + " has no function " + name + ".";
    return p;
}

}  // namespace zk
