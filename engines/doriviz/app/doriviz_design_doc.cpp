#include "engines/doriviz/app/doriviz_design_doc.h"

#include "engines/shell/engine_document.h"

#include "engines/doriviz/app/design_report.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "platform/dynlib.h"
#include "platform/message.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

namespace {

CDorivizDesignDoc* g_current = nullptr;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

// The current design's document for the output callback, cleared again
// on every way out.
class CurrentDoc {
public:
    explicit CurrentDoc(CDorivizDesignDoc* doc) { g_current = doc; }
    ~CurrentDoc() { g_current = nullptr; }
};

}  // namespace

CDorivizDesignDoc* CurrentDorivizDesignDoc() { return g_current; }

int DesignOutputCallback(const char* line) {
    CDorivizDesignDoc* doc = g_current;
    if (!doc) return 0;
    doc->AddLine(line ? line : "");
    return doc->Pump() ? 0 : -1;
}

int DesignProceedCallback() {
    CDorivizDesignDoc* doc = g_current;
    if (!doc) return 1;
    return doc->Pump() ? 1 : 0;
}

CDorivizDesignDoc::CDorivizDesignDoc()
    : log_(std::make_shared<zk::shell::EngineLog>()), searchDirs_(zk::LibrarySearchDirs(std::string())) {
    log_->SetMessageTitle("Doriviz");
}

CDorivizDesignDoc::~CDorivizDesignDoc() {
    if (g_current == this) g_current = nullptr;
}

bool CDorivizDesignDoc::OnOpenDocument(const std::string& path) {
    const std::string full = zk::shell::AbsoluteDocumentPath(path);
    // A file larger than any document of the kind is refused before it is read.
    CDorivizDocData blank;
    if (!zk::shell::LoadEngineDocument(
            full, [this](zk::Archive& ar) { Serialize(ar); }, MaxDocumentFileBytes(blank)))
        return false;
    path_ = full;
    modified_ = false;
    return true;
}

void CDorivizDesignDoc::Serialize(zk::Archive& ar) {
    if (ar.IsStoring()) {
        data_.Serialize(ar);
        if (!trailing_.empty()) ar.WriteBytes(trailing_.data(), trailing_.size());
        return;
    }
    // The shared record never keeps the stored version text; this program
    // writes the file back, so it reads the text itself from the same bytes.
    const std::vector<std::uint8_t> bytes = ar.Buffer();
    CDorivizDocData loaded(data_);
    loaded.m_version.clear();  // no version check here
    loaded.Serialize(ar);
    std::vector<std::uint8_t> rest(bytes.begin() + static_cast<std::ptrdiff_t>(ar.Position()), bytes.end());
    zk::Archive head = zk::Archive::ForLoading(bytes);
    head >> loaded.m_version;
    data_ = loaded;
    trailing_ = std::move(rest);
}

bool CDorivizDesignDoc::OnSaveDocument(std::string* why) {
    zk::Archive ar = zk::Archive::ForStoring();
    Serialize(ar);
    std::string error;
    if (!zk::WriteFileAtomically(path_, ar.Buffer().data(), ar.Buffer().size(), &error)) {
        if (error.empty()) error = "Cannot save " + path_;
        if (why) *why = error;
        zk::MessageBox(error, "Error", zk::MsgButtons::OK, zk::MsgIcon::Error);
        return false;
    }
    modified_ = false;
    return true;
}

std::string CDorivizDesignDoc::BaseName() const {
    // From the file itself: the stored base name goes stale when the file
    // is copied or renamed, and would then name another document's report.
    std::string name = path_.substr(path_.rfind('/') + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string CDorivizDesignDoc::ReportPath() const { return FolderOf(path_) + "/" + BaseName() + ".mdo"; }

DorivizDesignInput CDorivizDesignDoc::MakeDesignInput() const {
    CDorivizDocData english(data_);
    if (english.m_flags & kFlagSI) english.ConvertUnits(0);
    const CDorivizMaterialData& m = english.m_material;
    const bool overlay = (english.m_flags & kDorivizFlagOverlay) != 0;
    DorivizDesignInput in;
    in.layerCount = m.m_layerCount;
    in.rigidBottom = english.m_bottomType;
    // Document row i + 1 is solver row i; the loaded count is at most 6.
    for (int i = 0; i < m.m_layerCount && i < kDorivizMaxRows && i + 1 < CGenericMaterialData::kMaxLayers; ++i) {
        in.thickness[i] = m.m_thickness[i + 1];
        in.modulus[i] = m.m_modulus[i + 1];
        in.poisson[i] = m.m_poisson[i + 1];
        // A refusal names the layer as the Material Properties page numbers
        // and names it (the document's own names, which outlive the design).
        in.rowNames[i] = data_.m_material.m_name[i + 1].c_str();
    }
    in.rowNumberBase = 1;
    if (!overlay) in.thickness[0] = 0.0f;
    in.startThickness = overlay ? 0.5f : 1.0f;
    const int designRow = overlay ? 0 : 1;
    in.designModulus = m.m_modulus[designRow];
    in.designPoisson = m.m_poisson[designRow];
    in.wheelLoad = m.m_wheelLoad;
    in.tirePressure = m.m_tirePressure;
    in.viscosity = m.m_viscosity;
    in.airTemperature = m.m_airTemperature;
    in.designEsal = m.m_designEsal;
    in.fatigueDamage = m.m_fatigueDamage;
    in.rutDepth = m.m_rutDepth;
    in.rigidModulus = english.m_rigidModulus;
    in.rigidPoisson = english.m_rigidPoisson;
    in.maxThickness = kMaxThickness;
    in.tableFlag = (english.m_flags & kDorivizFlagDebug) ? 1 : 0;
    in.output = DesignOutputCallback;
    in.proceed = DesignProceedCallback;
    return in;
}

int CDorivizDesignDoc::RunDesign() {
    haveResult_ = false;
    stopped_ = false;
    const DorivizDesignInput input = MakeDesignInput();
    const DorivizDesignResult* r = nullptr;
    {
        CurrentDoc current(this);
        r = DesignDoriviz(input, searchDirs_);
    }
    // Closed by the user: the design just ends, nothing stored, no message.
    if (!r && stopped_) return -1;
    // A thickness at the maximum that still does not carry the design ESAL
    // is no design: nothing is stored or reported.
    if (!r || r->outcome == DorivizOutcome::ExceedsMaximum) {
        AddLine(kCannotComputeText);
        zk::MessageBox(kCannotComputeText, kRunTimeErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
        return -1;
    }
    const DorivizDesignResult designed = *r;
    const bool si = (data_.m_flags & kFlagSI) != 0;
    const float thickness = si ? static_cast<float>(designed.thickness * 25.4) : designed.thickness;
    if (data_.m_flags & kDorivizFlagDebug) AddLine("");
    AddLine(kRuler);
    AddLine("");
    AddLine(zk::doriviz::FormatOutcomeText(data_, thickness));
    std::string why;
    if (!StoreDesign(thickness, designed, &why)) {
        AddLine(why.empty() ? std::string(kNotStoredText) : std::string(kNotStoredText) + " " + why);
        return -1;
    }
    result_ = designed;
    haveResult_ = true;
    return 1;
}

bool CDorivizDesignDoc::StoreDesign(float thickness, const DorivizDesignResult& r, std::string* why) {
    // The thickness and the report are kept together or not at all: the
    // report is written to a temporary beside its name first, the document
    // saved, and only then the report put in place. A full disk or a
    // read-only file on the way leaves the document, its file and the old
    // report as they were.
    float& stored = data_.m_material.m_thickness[zk::doriviz::DesignedRow(data_)];
    const float before = stored;
    const bool wasModified = modified_;
    stored = thickness;
    const std::string text = zk::doriviz::FormatDesignReport(data_, r.rutEsal, r.fatigueEsal);
    zk::AtomicFileWriter report(ReportPath());
    std::string reportError = report.Error();
    if (report.IsOpen()) {
        errno = 0;
        if (std::fwrite(text.data(), 1, text.size(), report.Stream()) != text.size() ||
            std::fflush(report.Stream()) != 0)
            reportError = ReportWriteError(errno);
        else
            reportError.clear();
    }
    if (!reportError.empty()) {
        report.Abandon();
        stored = before;
        *why = reportError;
        ReportFailed(reportError);
        return false;
    }
    modified_ = true;
    if (!OnSaveDocument(why)) {
        report.Abandon();
        stored = before;
        modified_ = wasModified;
        return false;
    }
    if (!report.Commit()) {
        // The file already holds the thickness: it gets its old value back,
        // so no thickness stands without its report.
        stored = before;
        if (!OnSaveDocument()) modified_ = true;
        *why = report.Error();
        ReportFailed(report.Error());
        return false;
    }
    return true;
}

std::string CDorivizDesignDoc::ReportWriteError(int err) const {
    return "Cannot save the file " + ReportPath() + ": " + std::strerror(err ? err : EIO) + ".";
}

void CDorivizDesignDoc::ReportFailed(const std::string& why) {
    const std::string text = why.empty() ? std::string(kReportFailedText) : std::string(kReportFailedText) + "\n" + why;
    zk::MessageBox(text, kRunTimeErrorTitle, zk::MsgButtons::OK, zk::MsgIcon::Error);
}

bool CDorivizDesignDoc::WriteDesignReport(float rutEsal, float fatigueEsal) {
    const std::string text = zk::doriviz::FormatDesignReport(data_, rutEsal, fatigueEsal);
    std::string error;
    if (!zk::WriteFileAtomically(ReportPath(), text, &error)) {
        ReportFailed(error);
        return false;
    }
    return true;
}

const zk::shell::CLogLine* CDorivizDesignDoc::AddLine(const std::string& text) { return log_->AddLine(text); }

void CDorivizDesignDoc::DeleteContents() { log_->DeleteContents(); }
