#pragma once
// The part of every document that the four document kinds share: the common
// header that opens each document file (version text, flags word, base
// name, the seven job-title strings) and the rules for names and paths.
// Plain C++: the windows bind to it, the tests drive it directly.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace zk {
class Archive;
}

// Raised while loading when the stored version text differs from the one
// the profile expects for this document kind. Nothing after the version
// has been read when it is thrown.
class IncompatibleFileError : public std::runtime_error {
public:
    IncompatibleFileError() : std::runtime_error(kText) {}
    static constexpr const char* kText = "Incompatible data file.\n";
    static constexpr const char* kTitle = "Error";
};

// Document flags word.
enum ZelkDocFlags : std::uint32_t {
    kFlagAccepted = 1,  // data sheet accepted once with OK (no more wizard)
    kFlagResults = 2,   // results of the engine run are present
    kFlagSI = 4,        // values are held in SI units
};

class CZelkDocData {
public:
    static constexpr int kJobTitleCount = 7;

    CZelkDocData() = default;
    virtual ~CZelkDocData() = default;
    CZelkDocData(const CZelkDocData&) = default;
    CZelkDocData& operator=(const CZelkDocData&) = default;

    // The kind's name ("Backcalculation") and its [Program_Info] key
    // ("Rendal_Version"); the base has neither.
    virtual std::string TypeName() const { return std::string(); }
    virtual std::string VersionKey() const { return std::string(); }

    // Stores or loads the common header. The caller sets m_version from the
    // profile first. A load whose stored version differs from a non-empty
    // m_version throws IncompatibleFileError after reading only the version;
    // a short or damaged file throws zk::ArchiveError. The stored version is
    // never kept. Derived kinds call this first and then add their own data.
    virtual void Serialize(zk::Archive& ar);

    // To SI (1) or back to English units (any other value); the base holds
    // no unit-bearing values.
    virtual void ConvertUnits(int toSI);
    // Empties the version and the job titles and clears the flags; the base
    // name stays. Derived kinds call this first.
    virtual void SetDefaults();

    // A new, unsaved document: its shown name ("Untitled1") is also its base
    // name; it has no file yet.
    void InitNew(const std::string& untitledName);
    // The document now lives in `path` (after a successful open, or before
    // a save): base name and title suffix come from the real file name.
    void SetPathName(const std::string& path);
    // The title suffix " - [<shown name>]" and the full window title
    // "<type name> - [<shown name>]".
    void UpdateTitle();
    std::string Title() const { return TypeName() + m_titleSuffix; }

    // The document's folder without the trailing '/', empty for an
    // untitled document or a path without '/'.
    std::string GetDocDirectory() const;
    // The file name with its extension; empty for an untitled document.
    std::string GetFileName() const;
    // <folder>/<base name><ext> for a result file ("" when untitled).
    std::string ResultPath(const std::string& ext) const;
    const std::string& PathName() const { return m_pathName; }
    const std::string& ShownName() const { return m_shownName; }

    // Header fields, in file order after the version.
    std::string m_titleSuffix;
    std::string m_version;
    std::uint32_t m_flags = 0;
    std::string m_baseName;
    std::string m_controlSection;
    std::string m_region;
    std::string m_jobNo;
    std::string m_lane;
    std::string m_route;
    std::string m_trialNo;
    std::string m_description;  // lines separated by "\r\n"

    // The job-title strings by storage order (0 Control Section ... 6
    // Description).
    std::string& JobTitle(int i);
    const std::string& JobTitle(int i) const;

private:
    std::string m_pathName;   // full path; empty while untitled
    std::string m_shownName;  // "Untitled1" or the file name
};

// The largest file a document of `blank`'s kind can be: `blank` (a new
// document of the kind) is stored once to count its bytes and texts, and
// zk::MaxDocumentBytes adds every text at its longest, the kind's short
// lists at their limits and a margin. A larger file is refused before it is
// read; a document that would store a larger one is not saved.
std::size_t MaxDocumentFileBytes(CZelkDocData& blank);
