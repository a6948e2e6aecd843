#include "app/core/logic/zelk_profile.h"

#include <stdexcept>

namespace {
const char kPreferences[] = "Preferences";
const char kProgramInfo[] = "Program_Info";
const char kFwdType[] = "FWD_Type";
const char kRecent[] = "Recent File List";

const BuiltInFwdType kBuiltIn[2] = {
    {"Torv FWD", "TORV.DLL", "*.fwd"},
    {"User Created ASCII", "ASCII.DLL", "*.fwd"},
};

std::string Key(const char* prefix, int i) { return prefix + std::to_string(i); }

std::string StripTrailingSlashes(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}
}  // namespace

const BuiltInFwdType& GetBuiltInFwdType(int i) {
    if (i < 0 || i > 1) throw std::out_of_range("built-in FWD type");
    return kBuiltIn[i];
}

CZelkProfile::CZelkProfile(std::string path) : m_file(std::move(path)) {}

std::string CZelkProfile::GetDefaultTextBrowser() { return "xdg-open"; }

std::string CZelkProfile::GetTextBrowser() const {
    return m_file.GetString(kPreferences, "TextBrowser", GetDefaultTextBrowser());
}

bool CZelkProfile::SetTextBrowser(const std::string& browser) {
    return m_file.WriteString(kPreferences, "TextBrowser", browser);
}

std::string CZelkProfile::GetExeDirectoryEntry() const {
    return StripTrailingSlashes(m_file.GetString(kProgramInfo, "Exe_Directory"));
}

std::string CZelkProfile::GetExeDirectory(const std::string& programDir) const {
    const std::string entry = GetExeDirectoryEntry();
    return entry.empty() ? StripTrailingSlashes(programDir) : entry;
}

std::string CZelkProfile::GetProgramInfo(const std::string& key) const { return m_file.GetString(kProgramInfo, key); }

int CZelkProfile::GetNoOfFWD() {
    const int n = m_file.GetInt(kFwdType, "No_Of_FWD", -1);
    if (n >= 0) return n;
    m_file.WriteInt(kFwdType, "No_Of_FWD", 2);
    return 2;
}

bool CZelkProfile::SetNoOfFWD(int n) { return m_file.WriteInt(kFwdType, "No_Of_FWD", n); }

std::string CZelkProfile::GetFWDType(int i) {
    std::string v = m_file.GetString(kFwdType, Key("FWDTYPE_", i));
    if (!v.empty() || (i != 0 && i != 1)) return v;
    const BuiltInFwdType& b = kBuiltIn[i];
    m_file.WriteString(kFwdType, Key("FWDTYPE_", i), b.type);
    m_file.WriteString(kFwdType, Key("FWDDLL_", i), b.dll);
    m_file.WriteString(kFwdType, Key("FWDEXTENSION_", i), b.extension);
    return b.type;
}

std::string CZelkProfile::GetFWDDll(int i) {
    std::string v = m_file.GetString(kFwdType, Key("FWDDLL_", i));
    if (!v.empty() || (i != 0 && i != 1)) return v;
    m_file.WriteString(kFwdType, Key("FWDDLL_", i), kBuiltIn[i].dll);
    return kBuiltIn[i].dll;
}

std::string CZelkProfile::GetFWDExtension(int i) {
    std::string v = m_file.GetString(kFwdType, Key("FWDEXTENSION_", i));
    if (!v.empty() || (i != 0 && i != 1)) return v;
    m_file.WriteString(kFwdType, Key("FWDEXTENSION_", i), kBuiltIn[i].extension);
    return kBuiltIn[i].extension;
}

bool CZelkProfile::SetFWDType(const std::string& value, int i) {
    return m_file.WriteString(kFwdType, Key("FWDTYPE_", i), value);
}
bool CZelkProfile::SetFWDDll(const std::string& value, int i) {
    return m_file.WriteString(kFwdType, Key("FWDDLL_", i), value);
}
bool CZelkProfile::SetFWDExtension(const std::string& value, int i) {
    return m_file.WriteString(kFwdType, Key("FWDEXTENSION_", i), value);
}

std::string CZelkProfile::GetRecentFile(int n) const { return m_file.GetString(kRecent, Key("File", n)); }

bool CZelkProfile::SetRecentFile(int n, const std::string& path) {
    if (path.empty()) return m_file.DeleteKey(kRecent, Key("File", n));
    return m_file.WriteString(kRecent, Key("File", n), path);
}
