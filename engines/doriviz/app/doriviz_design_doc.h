#pragma once
// The overlay design program's document: the Mechanistic Design file
// (.mdd) it was started on, the one design run on it and the log of that
// run. After a design it stores the thickness into the file (the rest of
// the file keeps its values) and writes the report beside it. Plain C++;
// the window binds to it.
#include "app/core/documents/doriviz_doc_data.h"
#include "engines/doriviz/doriviz_solver.h"
#include "engines/shell/engine_log.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zk {
class Archive;
}

class CDorivizDesignDoc {
public:
    static constexpr const char* kRunTimeErrorTitle = "Run time error";
    static constexpr const char* kCannotComputeText = "Cannot compute AC thickness.";
    static constexpr const char* kReportFailedText = "Unable to open log file";
    static constexpr const char* kRuler = "==============================================================";
    // The log's last line when the design could not be kept.
    static constexpr const char* kNotStoredText = "The design thickness was not stored.";
    // The solver is asked for no more than this (inches).
    static constexpr float kMaxThickness = 30.0f;

    CDorivizDesignDoc();
    ~CDorivizDesignDoc();
    CDorivizDesignDoc(const CDorivizDesignDoc&) = delete;
    CDorivizDesignDoc& operator=(const CDorivizDesignDoc&) = delete;

    // Reads the .mdd file at `path`. A file that cannot be read or is
    // damaged is named in a message ("Error") and leaves the document as it
    // was; false then, and no design may follow.
    bool OnOpenDocument(const std::string& path);
    // Writes the document back to its file in one piece (never half a
    // file): the header as read (version text included), the values as
    // held, and any bytes the file had after the record. False after a
    // message ("Error") when it cannot be written, saying why (also into
    // `why` when given); the old file stays.
    bool OnSaveDocument(std::string* why = nullptr);
    // The .mdd layout. Loading keeps the stored version text.
    void Serialize(zk::Archive& ar);

    // One design. Returns 1 when a thickness was designed, the file saved
    // with it and the report written; -1 otherwise: when the solver
    // refused the document's values (a design ESAL not above 0, a rigid
    // bottom under a roadbed without a thickness ...), could not start or
    // failed, found no thickness up to the maximum, or the file or the
    // report could not be written (a full disk, a read-only file or
    // folder), the document, its file and the report are left as they
    // were, and the log and a message say why. -1 without a message when the
    // user closed the window (the pump hook answered false) and the design
    // stopped between trials.
    int RunDesign();
    // The report <base name>.mdo in the document's folder, written in one
    // piece; "Unable to open log file" ("Run time error") followed by why
    // when it cannot be written.
    bool WriteDesignReport(float rutEsal, float fatigueEsal);
    std::string ReportPath() const;

    // The solver's record for this document, in English units whatever
    // the document's units (converted on a copy: the document's own values
    // are not touched).
    DorivizDesignInput MakeDesignInput() const;

    const zk::shell::CLogLine* AddLine(const std::string& text);
    void DeleteContents();

    CDorivizDocData& Data() { return data_; }
    const CDorivizDocData& Data() const { return data_; }
    const std::string& PathName() const { return path_; }
    // The base name of the report and of Save Log: the document file's own
    // name up to its last dot (all of it when it has none), never the base
    // name stored in the file, which a copy or a rename leaves stale.
    std::string BaseName() const;
    zk::shell::EngineLog& Log() { return *log_; }
    std::shared_ptr<zk::shell::EngineLog> SharedLog() const { return log_; }
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }
    // The result of the last design (null before one, or after a failure).
    const DorivizDesignResult* LastResult() const { return haveResult_ ? &result_ : nullptr; }

    // Where Radixa.DLL and Chevron.DLL are looked for (default: the
    // program's own folder).
    void SetSearchDirs(std::vector<std::string> dirs) { searchDirs_ = std::move(dirs); }
    // Runs after every log line of the solver and before every trial: the
    // window lets its pending events through there. It answers false once
    // the user has closed the window, and the design stops at the next
    // trial.
    void SetPumpHook(std::function<bool()> hook) { pumpHook_ = std::move(hook); }
    bool Pump() {
        const bool go = pumpHook_ ? pumpHook_() : true;
        if (!go) stopped_ = true;
        return go;
    }

private:
    // Stores the thickness, saves the file and writes the report, all or
    // none of them; false after the message, with why in `why` (the file
    // and the cause: a full disk, a read-only file or folder).
    bool StoreDesign(float thickness, const DorivizDesignResult& r, std::string* why);
    std::string ReportWriteError(int err) const;
    // "Unable to open log file" with the reason on a line of its own.
    static void ReportFailed(const std::string& why);

    CDorivizDocData data_;
    std::vector<std::uint8_t> trailing_;  // bytes after the record, written back as they came
    std::string path_;
    std::shared_ptr<zk::shell::EngineLog> log_;
    bool modified_ = false;
    std::vector<std::string> searchDirs_;
    std::function<bool()> pumpHook_;
    DorivizDesignResult result_;
    bool haveResult_ = false;
    bool stopped_ = false;  // the pump hook said the window was closed
};

// The document whose design is running (null outside a design).
CDorivizDesignDoc* CurrentDorivizDesignDoc();

// The solver's output: the line goes to the running document's log and is
// shown at once, then the window's pending events are handled. Returns 0,
// or -1 once the user has closed the window.
int DesignOutputCallback(const char* line);
// Asked by the solver before every trial: the window's pending events are
// handled; 0 once the user has closed the window, which stops the design.
int DesignProceedCallback();
