#pragma once
// The program's profile file (an INI file) with the semantics of the
// Windows private-profile functions: section and key names compare without
// regard to case, a missing value reads as the caller's default, integers
// are read from the leading digits, and a write keeps every other section,
// key, comment and blank line as it was. Every write replaces the file
// atomically.
#include <string>

namespace zk {

class ProfileFile {
public:
    explicit ProfileFile(std::string path);

    const std::string& Path() const { return path_; }

    // The value of [section] key, with surrounding blanks removed and one
    // pair of enclosing double quotes stripped; `def` when absent.
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& def = std::string()) const;
    // Leading blanks, an optional sign and decimal digits, read up to the
    // first other character; no digits gives 0; `def` when the key is absent.
    int GetInt(const std::string& section, const std::string& key, int def) const;

    // Adds or replaces the key (creating the file and section as needed).
    bool WriteString(const std::string& section, const std::string& key, const std::string& value);
    bool WriteInt(const std::string& section, const std::string& key, int value);
    bool DeleteKey(const std::string& section, const std::string& key);

private:
    std::string path_;
};

// $ZELKOR_PROFILE when set; else $XDG_CONFIG_HOME/zelkor/zelkor.ini; else
// ~/.config/zelkor/zelkor.ini.
std::string DefaultProfilePath();

}  // namespace zk
