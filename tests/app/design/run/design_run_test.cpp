// The design commands without windows: the save reminder, the AASHTO
// design dialog on copies of the document, and Perform Design with a
// stand-in overlay program beside us (results only from a run that ended
// well and stored a thickness; the document saved in every case).
#include "app/design/run/design_run.h"
#include "app/design/pages/aashto_design_dlg.h"
#include "platform/archive.h"
#include "platform/atomic_file.h"
#include "tests/support/message_recorder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace zk::design;
namespace T = run_text;

namespace {

// Prepares documents on disk, runs the design commands against fake hosts, and checks both the
// document in memory and the file left behind. WriteDoc and ReadDoc go through the document's own
// Serialize, so a fixture file has the form the commands and the fake program read. The hosts
// count calls and keep the flags of each save; the tests compare these with the outcome returned.
// ASSERT_TRUE needs a function returning void, and its failure leaves only WriteDoc: the caller
// carries on with the failure recorded.
template <typename Data>
void WriteDoc(const std::string& path, Data& d) {
    zk::Archive ar = zk::Archive::ForStoring();
    d.Serialize(ar);
    ASSERT_TRUE(zk::WriteFileAtomically(path, ar.Buffer().data(), ar.Buffer().size()));
}

// False when opening or parsing throws. By then d may be partly filled, so callers that must keep
// their document read into a fresh one and copy it over on success.
template <typename Data>
bool ReadDoc(const std::string& path, Data& d) {
    try {
        zk::Archive ar = zk::Archive::ForLoadingFile(path);
        d.Serialize(ar);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A file that cannot be opened gives an empty string, not an error, so a check on the content
// fails instead of the read.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The document and its windows, as the commands see them.
template <typename Base, typename Doc>
struct FakeHostOf : Base {
    // Hands out the live document, not a copy: what a command changes through it is what the tests
    // later inspect in doc.
    CZelkDocData& Data() override { return doc; }
    bool IsModified() const override { return modified; }
    void SetModified() override { modified = true; }
    // Counts the request before its result is known, so a cancelled Save As still adds one. An
    // untitled document takes its name from saveAsPath, and an empty saveAsPath plays the user
    // cancelling. The write itself goes through SaveToPath and so adds to savedFlags too.
    bool SaveDocument() override {
        ++saveDocuments;
        if (doc.PathName().empty()) {
            if (saveAsPath.empty()) return false;  // Save As cancelled
            doc.SetPathName(saveAsPath);
        }
        return SaveToPath();
    }
    bool RevertDocument() override {
        ++reverts;
        Doc fresh;
        // The assignment below replaces the whole document, so the path is set on the fresh one
        // first. When reading fails, doc and modified stay as they were.
        fresh.SetPathName(doc.PathName());
        if (!ReadDoc(doc.PathName(), fresh)) return false;
        doc = fresh;
        modified = false;
        return true;
    }
    bool SaveToPath() override {
        // Noted before writing, so a test can tell a flag set before the save from one set only
        // afterwards in memory.
        savedFlags.push_back(doc.m_flags);
        WriteDoc(doc.PathName(), doc);
        modified = false;
        return true;
    }
    Doc doc;
    bool modified = false;
    std::string saveAsPath;
    int saveDocuments = 0, reverts = 0;
    // One entry per write, in order: the size is the number of saves that reached the file.
    std::vector<std::uint32_t> savedFlags;
};

// ---- the reminder ----

struct ReminderHost : FakeHostOf<DesignCommandHost, CAashtoDocData> {};

// Runs RemindToSave once per row: the state of the document and the user's answer go in, and
// whether the command may go on, the host calls made and the messages shown come out.
TEST(SaveReminder, SavesRevertsOrStopsAsAnswered) {
    zk::test::ScratchDir dir;
    struct Case {
        const char* what;
        bool titled, modified;
        zk::MsgResult answer;  // at the reminder, when it shows
        bool saveAsGivesPath;
        bool goOn;
        // Calls on the host, not files written: the cancelled Save As row expects one save. No
        // expects a revert only for a titled document, since an untitled one has no file to go
        // back to.
        int saves, reverts;
        // Expected where the document is still untitled though the user cancelled nothing:
        // untitled and unchanged, or untitled and answered No. Cancelling the reminder or Save As
        // stops the command without it.
        bool mustSaveMessage;
    } cases[] = {
        {"titled, unchanged: no question", true, false, zk::MsgResult::OK, false, true, 0, 0, false},
        {"untitled, unchanged: nothing to design from", false, false, zk::MsgResult::OK, false, false, 0, 0, true},
        {"modified, Yes", true, true, zk::MsgResult::Yes, false, true, 1, 0, false},
        {"untitled, Yes, Save As named it", false, true, zk::MsgResult::Yes, true, true, 1, 0, false},
        {"untitled, Yes, Save As cancelled", false, true, zk::MsgResult::Yes, false, false, 1, 0, false},
        {"modified, No: back to the file", true, true, zk::MsgResult::No, false, true, 0, 1, false},
        {"untitled, No", false, true, zk::MsgResult::No, false, false, 0, 0, true},
        {"Cancel", true, true, zk::MsgResult::Cancel, false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host for each row, so the counters start from zero.
        ReminderHost host;
        host.doc.SetDefaults();
        if (c.titled) {
            host.doc.SetPathName(dir.File("road.asd"));
            // The file has to exist, because answering No reads it back through RevertDocument.
            WriteDoc(host.doc.PathName(), host.doc);
        }
        host.modified = c.modified;
        if (c.saveAsGivesPath) host.saveAsPath = dir.File("named.asd");
        zk::test::MessageRecorder messages;
        messages.InOrder();
        if (c.modified) messages.Expect(T::kSaveData, T::kReminderTitle, c.answer);
        if (c.mustSaveMessage) messages.Expect(T::kAashtoMustSave, T::kErrorTitle);
        EXPECT_EQ(RemindToSave(host, T::kAashtoMustSave), c.goOn);
        EXPECT_EQ(host.saveDocuments, c.saves);
        EXPECT_EQ(host.reverts, c.reverts);
        // Only a modified document brings up the reminder. In the other rows message 0 is either
        // absent or the must-save error, which has other buttons.
        if (c.modified) {
            EXPECT_EQ(messages.Messages().at(0).buttons, zk::MsgButtons::YesNoCancel);
        }
    }
}

// ---- AASHTO Design ----

struct AashtoHost : FakeHostOf<AashtoDesignHost, CAashtoDocData> {
    // Copies what the command put into the dialog before the callback edits it, so a test can
    // compare the values given with those taken back.
    bool RunDesignDialog(CAashtoDesignDlg& dialog) override {
        given = dialog.m_data;
        givenFlags = dialog.m_flags;
        return dialog_ ? dialog_(dialog) : false;
    }
    // Plays the user: it edits the dialog and returns true for OK, false for Cancel. Left unset,
    // the dialog counts as cancelled.
    std::function<bool(CAashtoDesignDlg&)> dialog_;
    CAASHTOData given;
    std::uint32_t givenFlags = 0;
};

// Starts from a titled, unmodified document that is already on disk, the state in which the
// reminder asks nothing, so the tests reach the dialog directly.
struct AashtoDesign : ::testing::Test {
    AashtoDesign() {
        host.doc.SetDefaults();
        // Set after SetDefaults and to this one flag alone, so the tests can compare the flags
        // exactly.
        host.doc.m_flags = kFlagAccepted;
        host.doc.m_data.m_esal = 2.0e6f;
        host.doc.SetPathName(dir.File("road.asd"));
        WriteDoc(host.doc.PathName(), host.doc);
    }
    zk::test::ScratchDir dir;
    AashtoHost host;
    zk::test::MessageRecorder messages;
};

TEST_F(AashtoDesign, AcceptTakesTheDialogsCopiesBackSetsTheResultsAndSaves) {
    host.dialog_ = [](CAashtoDesignDlg& d) {
        // The user edits the copy: a thicker base, and designs the rest.
        d.m_data.m_thickness[3] = 8.0f;
        // An extra bit the document does not have, to show that the dialog's flags are carried
        // back and that the results flag is added to them, not put in their place.
        d.m_flags |= 0x40;
        d.m_roundingUnit = 0.5f;
        // Comes after the edits and decides the results flag: with the report written the document
        // claims results, while the test that accepts without it expects none.
        d.WriteOutput();  // Append to Output: the report beside the document
        return true;
    };
    ASSERT_EQ(RunAashtoDesignCommand(host), AashtoDesignOutcome::Accepted);
    EXPECT_FLOAT_EQ(host.given.m_thickness[3], 6.0f);  // the dialog got the document's values
    EXPECT_EQ(host.givenFlags, kFlagAccepted);
    EXPECT_FLOAT_EQ(host.doc.m_data.m_thickness[3], 8.0f);
    EXPECT_FLOAT_EQ(host.doc.m_roundingUnit, 0.5f);
    EXPECT_EQ(host.doc.m_flags, kFlagAccepted | kFlagResults | 0x40u);
    ASSERT_EQ(host.savedFlags.size(), 1u);
    // The flag must be set before the save; otherwise the file would lack it while the document in
    // memory had it.
    EXPECT_TRUE(host.savedFlags[0] & kFlagResults);
    // What was saved is what the document holds.
    CAashtoDocData onDisk;
    ASSERT_TRUE(ReadDoc(host.doc.PathName(), onDisk));
    EXPECT_FLOAT_EQ(onDisk.m_data.m_thickness[3], 8.0f);
    EXPECT_NE(ReadAll(dir.File("road.aso")).find("=== AASHTO Output ==="), std::string::npos);
}

// The 8.0 typed into the dialog's copy must be lost with it: the document keeps 6.0 and its flags,
// and nothing is written.
TEST_F(AashtoDesign, CancelChangesNothing) {
    host.dialog_ = [](CAashtoDesignDlg& d) {
        d.m_data.m_thickness[3] = 8.0f;
        return false;
    };
    EXPECT_EQ(RunAashtoDesignCommand(host), AashtoDesignOutcome::Cancelled);
    EXPECT_FLOAT_EQ(host.doc.m_data.m_thickness[3], 6.0f);
    EXPECT_EQ(host.doc.m_flags, kFlagAccepted);
    EXPECT_TRUE(host.savedFlags.empty());
}

// Accepting still saves once; only the claim of results depends on the report.
TEST_F(AashtoDesign, AnAcceptedDesignWithoutAReportClaimsNoResults) {
    host.dialog_ = [](CAashtoDesignDlg&) { return true; };
    EXPECT_EQ(RunAashtoDesignCommand(host), AashtoDesignOutcome::Accepted);
    EXPECT_EQ(host.doc.m_flags & kFlagResults, 0u);
    EXPECT_EQ(host.savedFlags.size(), 1u);
}

// ---- Perform Design ----

struct DorivizHost : FakeHostOf<DorivizDesignHost, CDorivizDocData> {
    bool ReloadDocument() override {
        ++reloads;
        CDorivizDocData fresh;
        fresh.SetPathName(doc.PathName());
        // Reading into a fresh document keeps the old values when the file is damaged. The command
        // can then save them over the broken file, which is what the "damage" case checks.
        if (!ReadDoc(doc.PathName(), fresh)) {
            zk::MessageBox(doc.PathName() + "\ndamaged", "Error", zk::MsgButtons::OK, zk::MsgIcon::Error);
            return false;
        }
        doc = fresh;
        modified = false;
        return true;
    }
    // Returns the child's exit status as Wait gives it; the callback only counts the repaints made
    // while waiting.
    int WaitForProgram(zk::ChildProcess& child) override {
        ++waits;
        return child.Wait([this] { ++repaints; });
    }
    int reloads = 0, waits = 0, repaints = 0;
};

struct PerformDesign : ::testing::Test {
    PerformDesign() : mode("FAKE_DORIVIZ_MODE") {
        host.doc.SetDefaults();
        host.doc.m_flags = kFlagAccepted | kDorivizFlagOverlay;
        // The blank in the name shows whether the path reaches the program as one argument or is
        // split in two.
        host.doc.SetPathName(dir.File("overlay job.mdd"));
        WriteDoc(host.doc.PathName(), host.doc);
    }
    // The lines are the working folder, the argument count, then each argument from argv[0] on.
    // With no record file the list is empty.
    std::vector<std::string> Record() const {
        std::vector<std::string> lines;
        std::istringstream in(ReadAll(dir.File("fake_doriviz_record.txt")));
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    zk::test::ScratchDir dir;
    zk::test::ScopedEnv mode;
    DorivizHost host;
    zk::test::MessageRecorder messages;
};

TEST_F(PerformDesign, StartsTheProgramBesideUsOnTheFileAndReadsTheThicknessBack) {
    ASSERT_EQ(RunPerformDesignCommand(host, FAKE_DORIVIZ_DIR), DorivizDesignOutcome::Designed);
    const std::vector<std::string> r = Record();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0], dir.Path());                                  // the document's folder
    EXPECT_EQ(r[1], "2");                                         // the program and the file
    EXPECT_EQ(r[2], std::string(FAKE_DORIVIZ_DIR) + "/doriviz");  // by absolute path
    EXPECT_EQ(r[3], dir.File("overlay job.mdd"));                 // one argument, blank and all
    EXPECT_EQ(host.waits, 1);
    EXPECT_EQ(host.reloads, 1);
    // The thickness the program stored, in the overlay row.
    EXPECT_FLOAT_EQ(host.doc.m_material.m_thickness[0], 3.25f);
    EXPECT_TRUE(host.doc.m_flags & kFlagResults);
    ASSERT_EQ(host.savedFlags.size(), 1u);
    EXPECT_TRUE(host.savedFlags[0] & kFlagResults);
    CDorivizDocData onDisk;
    ASSERT_TRUE(ReadDoc(host.doc.PathName(), onDisk));
    EXPECT_TRUE(onDisk.m_flags & kFlagResults);
    EXPECT_FLOAT_EQ(onDisk.m_material.m_thickness[0], 3.25f);
}

TEST_F(PerformDesign, ANewPavementDesignGetsItsThicknessInLayerOne) {
    host.doc.m_flags = kFlagAccepted;
    // The program reads the file, not the host's memory, so the changed flags must be on disk
    // before the run. Without the overlay flag it writes 3.25 to row 1, and row 0 keeps its 0.5.
    WriteDoc(host.doc.PathName(), host.doc);
    ASSERT_EQ(RunPerformDesignCommand(host, FAKE_DORIVIZ_DIR), DorivizDesignOutcome::Designed);
    EXPECT_FLOAT_EQ(host.doc.m_material.m_thickness[1], 3.25f);
    EXPECT_FLOAT_EQ(host.doc.m_material.m_thickness[0], 0.5f);
}

// Covers an exit status of 1, a status of 0 with the file untouched, and a status of 0 with only
// half the file written. A status of 0 alone is therefore not enough to record results.
TEST_F(PerformDesign, ARunThatStoredNoThicknessClearsTheResultsAndSaysWhy) {
    struct Case {
        const char* mode;
        const char* reason;
    } cases[] = {
        {"fail", "the design program reported a failure (exit status 1)"},
        {"silent", "the design program stored no thickness"},
        {"damage", "the designed document could not be read back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ::setenv("FAKE_DORIVIZ_MODE", c.mode, 1);
        // Set again in each round, as the round before cleared it; without it the check that the
        // flag is gone would prove nothing.
        host.doc.m_flags |= kFlagResults;  // from an earlier run
        WriteDoc(host.doc.PathName(), host.doc);
        // The host is shared by the three rounds, so the list is emptied to count this round's
        // save alone.
        host.savedFlags.clear();
        // Only here does the host's own reload fail and show its message, in addition to the
        // command's.
        if (std::string(c.mode) == "damage") messages.ExpectContaining("damaged", "Error");
        messages.Expect(std::string("Overlay design did not complete: ") + c.reason +
                            ".\nNo design thickness was stored, so no results are recorded.",
                        T::kRunTimeErrorTitle);
        EXPECT_EQ(RunPerformDesignCommand(host, FAKE_DORIVIZ_DIR), DorivizDesignOutcome::Failed);
        EXPECT_EQ(host.doc.m_flags & kFlagResults, 0u);
        // Saved all the same, over whatever the program left.
        ASSERT_EQ(host.savedFlags.size(), 1u);
        CDorivizDocData onDisk;
        ASSERT_TRUE(ReadDoc(host.doc.PathName(), onDisk));
        EXPECT_EQ(onDisk.m_flags & kFlagResults, 0u);
        // The old thickness, not 3.25 and not a broken file: the save put back what the document
        // held before the run.
        EXPECT_FLOAT_EQ(onDisk.m_material.m_thickness[0], 0.5f);
        // Checked inside the loop, so a message that never came is reported under the mode that
        // should have caused it.
        messages.Verify();
    }
}

TEST_F(PerformDesign, AProgramThatCannotStartIsNamedAndTheDocumentSaved) {
    host.doc.m_flags |= kFlagResults;
    messages.Expect(T::kUnableToLaunch, T::kRunTimeErrorTitle);
    // The scratch folder holds the document but no program, so the launch fails and there is
    // nothing to wait for. The earlier results flag is still cleared and the document saved once.
    EXPECT_EQ(RunPerformDesignCommand(host, dir.Path()), DorivizDesignOutcome::LaunchFailed);
    EXPECT_EQ(host.doc.m_flags & kFlagResults, 0u);
    EXPECT_EQ(host.savedFlags.size(), 1u);
    EXPECT_EQ(host.waits, 0);
}

TEST_F(PerformDesign, AnUntitledDocumentAnsweredNoStartsNothing) {
    // Replaces the fixture's titled document, path included. With No there is neither a save nor a
    // file to revert to, so the must-save error follows and the command ends as NotRun.
    host.doc = CDorivizDocData();
    host.doc.InitNew("Untitled1");
    host.doc.SetDefaults();
    host.doc.m_flags = kFlagAccepted;
    host.modified = true;
    messages.InOrder();
    messages.Expect(T::kSaveData, T::kReminderTitle, zk::MsgResult::No);
    messages.Expect(T::kDorivizMustSave, T::kErrorTitle);
    EXPECT_EQ(RunPerformDesignCommand(host, FAKE_DORIVIZ_DIR), DorivizDesignOutcome::NotRun);
    EXPECT_EQ(host.waits, 0);
    EXPECT_FALSE(zk::test::FileExists(dir.File("fake_doriviz_record.txt")));
}

TEST(DorivizArguments, AreTheDocumentsAbsolutePath) {
    CDorivizDocData doc;
    doc.SetPathName("/data/jobs/overlay job.mdd");
    EXPECT_EQ(DorivizArguments(doc), std::vector<std::string>{"/data/jobs/overlay job.mdd"});
    // The program runs in the document's folder, so a relative name is
    // made absolute from ours.
    doc.SetPathName("jobs/a.mdd");
    // The expected path is built from the test's own working folder. The file need not exist, as
    // only the name is worked out.
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(DorivizArguments(doc), std::vector<std::string>{std::string(cwd) + "/jobs/a.mdd"});
}

}  // namespace
