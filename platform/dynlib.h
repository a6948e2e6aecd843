#pragma once
// Libraries loaded by name. A Windows library name maps to the shared
// object of the same base name in lower case with ".so" ("Radixa.DLL" is
// "radixa.so", "TORV.DLL" is "torv.so"); a name ending in ".so" stands as it
// is. Only the last path component of a name is used. The object is loaded
// by absolute path from the given folders in turn, never through the
// system's search or from the current folder.
#include <memory>
#include <string>
#include <vector>

namespace zk {

std::string MapLibraryName(const std::string& windowsName);

// The folder of the running program (no trailing '/').
std::string ProgramDirectory();

// The folders a library is looked for in: the program's own folder, then
// the profile's Exe_Directory when it is set and differs.
std::vector<std::string> LibrarySearchDirs(const std::string& exeDirectory);

class DynamicLibrary {
public:
    // nullptr when the library cannot be found or loaded; `error` then says why.
    static std::unique_ptr<DynamicLibrary> Load(const std::string& name, const std::vector<std::string>& searchDirs,
                                                std::string* error = nullptr);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // nullptr when the export is missing; `error` then says why.
    void* Symbol(const std::string& name, std::string* error = nullptr) const;
    template <class F>
    F Function(const std::string& name, std::string* error = nullptr) const {
        return reinterpret_cast<F>(Symbol(name, error));
    }
    const std::string& Path() const { return path_; }

private:
    DynamicLibrary(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    void* handle_;
    std::string path_;
};

}  // namespace zk
