#pragma once
// The main program's profile accessors: the only code that reads or writes
// zelkor.ini. Which getters write their default back is part of the
// contract (the FWD type registry relies on it).
#include "platform/profile.h"

#include <string>

class CZelkProfile {
public:
    explicit CZelkProfile(std::string path);

    const std::string& Path() const { return m_file.Path(); }

    // [Preferences] TextBrowser; the default is not written back.
    std::string GetTextBrowser() const;
    static std::string GetDefaultTextBrowser();
    bool SetTextBrowser(const std::string& browser);

    // [Program_Info] Exe_Directory as written by the installer, without a
    // trailing '/'; empty when absent.
    std::string GetExeDirectoryEntry() const;
    // The installation folder: the entry, or `programDir` (the running
    // program's own folder) when the entry is absent or empty.
    std::string GetExeDirectory(const std::string& programDir) const;
    // [Program_Info] <key>, empty when absent.
    std::string GetProgramInfo(const std::string& key) const;

    // [FWD_Type] No_Of_FWD; a missing or negative value writes 2 and gives 2.
    int GetNoOfFWD();
    bool SetNoOfFWD(int n);

    // [FWD_Type] FWDTYPE_i / FWDDLL_i / FWDEXTENSION_i. For i = 0 and 1 an
    // empty value gives the built-in entry and writes it back: GetFWDType
    // writes all three keys of the entry, the other two only their own key.
    std::string GetFWDType(int i);
    std::string GetFWDDll(int i);
    std::string GetFWDExtension(int i);
    bool SetFWDType(const std::string& value, int i);
    bool SetFWDDll(const std::string& value, int i);
    bool SetFWDExtension(const std::string& value, int i);

    // Recent File List File1..File4, most recent first.
    static constexpr int kRecentFiles = 4;
    std::string GetRecentFile(int n) const;  // n = 1..4
    bool SetRecentFile(int n, const std::string& path);

    zk::ProfileFile& File() { return m_file; }

private:
    zk::ProfileFile m_file;
};

struct BuiltInFwdType {
    const char* type;
    const char* dll;
    const char* extension;
};
// The two entries every FWD type registry starts with.
const BuiltInFwdType& GetBuiltInFwdType(int i);  // i = 0 or 1
