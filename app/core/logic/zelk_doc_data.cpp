#include "app/core/logic/zelk_doc_data.h"

#include "app/core/logic/data_snapshot.h"
#include "app/core/logic/doc_paths.h"
#include "platform/archive.h"

void CZelkDocData::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_version << static_cast<std::int32_t>(m_flags) << m_baseName;
        for (int i = 0; i < kJobTitleCount; ++i) ar << JobTitle(i);
        return;
    }
    std::string stored;
    ar >> stored;
    if (!m_version.empty() && stored != m_version) throw IncompatibleFileError();
    // Read into a copy so a file that ends early changes nothing.
    CZelkDocData h;
    std::int32_t flags = 0;
    ar >> flags >> h.m_baseName;
    for (int i = 0; i < kJobTitleCount; ++i) ar >> h.JobTitle(i);
    m_flags = static_cast<std::uint32_t>(flags);
    m_baseName = h.m_baseName;
    for (int i = 0; i < kJobTitleCount; ++i) JobTitle(i) = h.JobTitle(i);
}

void CZelkDocData::ConvertUnits(int) {}

bool SwitchUnits(CZelkDocData& doc, bool toSI) {
    if (((doc.m_flags & kFlagSI) != 0) == toSI) return false;
    ToggleFlag(doc, kFlagSI);
    doc.ConvertUnits(toSI ? 1 : 0);
    return true;
}

void ToggleFlag(CZelkDocData& doc, std::uint32_t flag) { doc.m_flags ^= flag; }

void SetFlag(CZelkDocData& doc, std::uint32_t flag, bool on) {
    if (on)
        doc.m_flags |= flag;
    else
        doc.m_flags &= ~flag;
}

void CZelkDocData::SetDefaults() {
    m_version.clear();
    m_flags = 0;
    for (int i = 0; i < kJobTitleCount; ++i) JobTitle(i).clear();
}

void CZelkDocData::InitNew(const std::string& untitledName) {
    m_pathName.clear();
    m_shownName = untitledName;
    m_baseName = untitledName;
}

void CZelkDocData::SetPathName(const std::string& path) {
    m_pathName = path;
    m_shownName = zk::paths::FileNameOf(path);
    m_baseName = zk::paths::BaseNameOf(path);
    m_titleSuffix = " - [" + m_shownName + "]";
}

void CZelkDocData::UpdateTitle() { m_titleSuffix = " - [" + m_shownName + "]"; }

std::string CZelkDocData::GetDocDirectory() const { return zk::paths::DirectoryOf(m_pathName); }

std::string CZelkDocData::GetFileName() const {
    return m_pathName.empty() ? std::string() : zk::paths::FileNameOf(m_pathName);
}

std::string CZelkDocData::ResultPath(const std::string& ext) const {
    if (m_pathName.empty()) return std::string();
    const auto slash = m_pathName.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : m_pathName.substr(0, slash + 1);
    return folder + m_baseName + ext;
}

std::string& CZelkDocData::JobTitle(int i) {
    return const_cast<std::string&>(static_cast<const CZelkDocData*>(this)->JobTitle(i));
}

const std::string& CZelkDocData::JobTitle(int i) const {
    switch (i) {
        case 0:
            return m_controlSection;
        case 1:
            return m_region;
        case 2:
            return m_jobNo;
        case 3:
            return m_lane;
        case 4:
            return m_route;
        case 5:
            return m_trialNo;
        case 6:
            return m_description;
    }
    throw std::out_of_range("job title index");
}

std::size_t MaxDocumentFileBytes(CZelkDocData& blank) {
    zk::Archive ar = zk::Archive::ForStoring();
    blank.Serialize(ar);
    return zk::MaxDocumentBytes(ar.Buffer().size(), ar.TextsStored());
}

std::vector<std::uint8_t> DataSnapshot(CZelkDocData& doc, std::uint32_t ignored) {
    const std::uint32_t flags = doc.m_flags;
    std::string titles[CZelkDocData::kJobTitleCount];
    for (int i = 0; i < CZelkDocData::kJobTitleCount; ++i) titles[i].swap(doc.JobTitle(i));
    auto restore = [&] {
        doc.m_flags = flags;
        for (int i = 0; i < CZelkDocData::kJobTitleCount; ++i) titles[i].swap(doc.JobTitle(i));
    };
    doc.m_flags &= ~ignored;
    zk::Archive ar = zk::Archive::ForStoring();
    try {
        doc.Serialize(ar);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return ar.Buffer();
}
