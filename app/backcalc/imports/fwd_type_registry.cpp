#include "app/backcalc/imports/fwd_type_registry.h"

#include "app/core/logic/zelk_profile.h"
#include "platform/ascii.h"
#include "platform/atomic_file.h"
#include "platform/dynlib.h"
#include "platform/file_list.h"
#include "platform/file_state.h"
#include "platform/message.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace zk::bk::fwd {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string TrimRight(std::string s) {
    while (!s.empty() && IsBlank(s.back())) s.pop_back();
    return s;
}

std::string TrimBoth(std::string s) {
    s = TrimRight(std::move(s));
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return s.substr(i);
}

bool GetLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool Skipped(const std::string& line) { return line.empty() || line[0] == '!'; }

// The value without its trailing comment and trailing blanks.
std::string Value(std::string line) {
    const auto bang = line.rfind('!');
    if (bang != std::string::npos) line.erase(bang);
    return TrimRight(std::move(line));
}

void RunTimeError(const std::string& text) {
    zk::MessageBox(text, zk::kRunTimeError, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// A plug-in is named, never given as a path: a name with a folder in it
// could reach outside the definition file's folder or the installation
// folder.
bool IsPlainName(const std::string& dll) {
    return !dll.empty() && dll.find_first_of("/\\") == std::string::npos && dll != "." && dll != "..";
}

// The folders of the installation: where plug-ins are copied to and where
// they are loaded from.
std::vector<std::string> InstallationFolders(const FwdPluginEnvironment& env) {
    std::vector<std::string> folders{env.exeDirectory};
    for (const std::string& d : env.searchDirs)
        if (!d.empty() && std::find(folders.begin(), folders.end(), d) == folders.end()) folders.push_back(d);
    return folders;
}

// True when `file` is a name the installation's lists hold: files.dat of
// each of its folders, and files.log of the installation folder (the files
// installed there). Compared regardless of case, so no plug-in is named
// like one of the program's own libraries in any spelling.
bool IsInstallationFile(const std::string& file, const FwdPluginEnvironment& env) {
    std::vector<std::string> lists;
    for (const std::string& d : InstallationFolders(env)) lists.push_back(d + "/" + zk::kFileListName);
    lists.push_back(env.exeDirectory + "/" + zk::kFileLogName);
    const std::string wanted = zk::AsciiLower(file);
    for (const std::string& list : lists)
        for (const std::string& name : zk::ReadFileList(list))
            if (zk::AsciiLower(name) == wanted) return true;
    return false;
}

// A file of the plug-in's name already in a folder of the installation: one
// the program did not register (a registered one was refused by its name
// before), which is never replaced, nor shadowed at loading.
std::string ExistingFile(const std::string& file, const FwdPluginEnvironment& env) {
    for (const std::string& d : InstallationFolders(env))
        if (zk::PathExists(d + "/" + file)) return d + "/" + file;
    return std::string();
}

bool CopyWhole(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    // A plug-in in use stays mapped from the old file: it is replaced by a
    // rename, never overwritten in place.
    return zk::WriteFileAtomically(to, bytes);
}

// A name as a message can show it whole: a control character (a NUL
// would end the message there) written as \0 or \xHH.
std::string Visible(const std::string& name) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            out += "\\0";
        else if (c < 0x20 || c == 0x7F)
            out += std::string("\\x") + kHex[c >> 4] + kHex[c & 15];
        else
            out += ch;
    }
    return out;
}

bool HasControl(const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7F;
    });
}

}  // namespace

std::string NameProblemText(const std::string& what, const std::string& name) {
    const std::string shown = "The " + what + " specified in the definition file, \"" + Visible(name) + "\",\n";
    if (HasControl(name)) return shown + "holds a control character, which no name can hold.";
    if (!name.empty() && IsBlank(name.front()))
        return shown + "begins with a blank: the plug-in could never be loaded by that name.";
    return std::string();
}

std::string CannotCopyText(const std::string& dll) {
    return "Unable to copy the file, " + dll + ", to the system directory.";
}

std::string InstallationFileText(const std::string& dll, const std::string& file) {
    return "The FWD DLL filename specified in the definition file, " + dll + ",\nis that of a file of the " +
           "installation (" + file + ").\n\nGive the plug-in a name of its own.";
}

std::string NotBesideText(const std::string& folder, const std::string& dll, const std::string& file) {
    const std::string named = folder + "/" + dll;
    if (dll == file) return named + "\nis not there.";
    return "Neither\n" + named + "\nnor\n" + folder + "/" + file + "\nis there.";
}

DfnRead ReadFwdDefinition(std::istream& in, FwdDefinition& out) {
    std::string line, type, dll, extension;
    for (;;) {
        if (!GetLine(in, line)) return DfnRead::NoType;
        line = TrimBoth(line);
        if (!Skipped(line)) break;
    }
    type = line;
    do {
        if (!GetLine(in, line)) return DfnRead::NoDll;
    } while (Skipped(line));
    dll = line;
    do {
        if (!GetLine(in, line)) return DfnRead::NoExtension;
    } while (Skipped(line));
    extension = line;
    out.type = Value(type);
    out.dll = Value(dll);
    out.extension = Value(extension);
    return DfnRead::Ok;
}

const char* DfnReadText(DfnRead r) {
    switch (r) {
        case DfnRead::NoType:
            return kNoTypeInDfn;
        case DfnRead::NoDll:
            return kNoDllInDfn;
        case DfnRead::NoExtension:
            return kNoExtensionInDfn;
        case DfnRead::Ok:
            break;
    }
    return "";
}

bool RegisterFwdType(const std::string& dfnPath, const FwdPluginEnvironment& env) {
    FwdDefinition def;
    {
        std::ifstream in(dfnPath, std::ios::binary);
        if (!in) {
            RunTimeError(kCannotOpenFile);
            return false;
        }
        const DfnRead r = ReadFwdDefinition(in, def);
        if (r != DfnRead::Ok) {
            RunTimeError(DfnReadText(r));
            return false;
        }
    }
    if (!env.profile) {
        RunTimeError(kCannotOpenFile);
        return false;
    }
    CZelkProfile& profile = *env.profile;

    // Names the profile cannot keep as they are, or the plug-in could not
    // be loaded by, are refused before anything is compared or copied.
    for (const auto& [what, name] : {std::pair<const char*, const std::string&>{"FWD type", def.type},
                                     std::pair<const char*, const std::string&>{"FWD DLL filename", def.dll}}) {
        if (const std::string problem = NameProblemText(what, name); !problem.empty()) {
            RunTimeError(problem);
            return false;
        }
    }

    const int n = profile.GetNoOfFWD();
    for (int i = 0; i < n; ++i) {
        if (profile.GetFWDType(i) == def.type) {
            RunTimeError(kTypeExists);
            return false;
        }
    }
    // Names that differ only in case or suffix ("MyFwd.DLL", "myfwd.so")
    // load the same shared object here: they count as the same plug-in.
    const std::string file = zk::MapLibraryName(def.dll);
    for (int i = 0; i < n; ++i) {
        const std::string known = profile.GetFWDDll(i);
        if (known == def.dll || (!known.empty() && zk::MapLibraryName(known) == file)) {
            RunTimeError(kDllExists);
            return false;
        }
    }

    if (env.exeDirectory.empty()) {
        RunTimeError(kNoSystemDirectory);
        return false;
    }
    if (!IsPlainName(def.dll) || file.empty()) {
        RunTimeError(CannotCopyText(def.dll));
        return false;
    }
    if (IsInstallationFile(file, env)) {
        RunTimeError(InstallationFileText(def.dll, file));
        return false;
    }
    if (const std::string existing = ExistingFile(file, env); !existing.empty()) {
        RunTimeError(CannotCopyText(def.dll) + "\n\n" + existing + kNotReplaced);
        return false;
    }
    // The plug-in beside the definition file under the name the file gives,
    // else under the name it is loaded by.
    const std::string folder = FolderOf(dfnPath);
    std::string source = folder + "/" + def.dll;
    if (!zk::IsRegularFile(source)) source = folder + "/" + file;
    if (!zk::IsRegularFile(source)) {
        RunTimeError(CannotCopyText(def.dll) + "\n\n" + NotBesideText(folder, def.dll, file));
        return false;
    }
    const std::string target = env.exeDirectory + "/" + file;
    if (!CopyWhole(source, target)) {
        RunTimeError(CannotCopyText(def.dll));
        return false;
    }

    // The entry first and the count last, so a failed write never leaves
    // the count naming an entry that is not there.
    const bool written = profile.SetFWDType(def.type, n) && profile.SetFWDDll(def.dll, n) &&
                         profile.SetFWDExtension(def.extension, n) && profile.SetNoOfFWD(n + 1);
    if (!written) {
        RunTimeError("Unable to write the FWD type to " + profile.Path() + ".");
        return false;
    }

    if (std::FILE* log = std::fopen((env.exeDirectory + "/" + zk::kFileLogName).c_str(), "a")) {
        std::fprintf(log, "%s\n", file.c_str());
        std::fclose(log);
    }
    return true;
}

}  // namespace zk::bk::fwd
