#pragma once
// The installer's rules, without any window: reading the list of delivered
// files, copying them into the chosen folder, the log of what was copied,
// the profile entry that tells the main program where it lives, and the
// messages the user sees. The dialog only binds these to its controls.
#include "platform/file_list.h"
#include "platform/message.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zk::install {

// Names of the two list files and the installer's help book.
inline constexpr const char* kListFile = zk::kFileListName;
inline constexpr const char* kLogFile = zk::kFileLogName;
inline constexpr const char* kHelpBook = "install.htb";

// Messages and titles shown by the installer.
inline constexpr const char* kTitleError = "Error";
inline constexpr const char* kTitleFinished = "Finished";
inline constexpr const char* kMsgUnableToOpen = "Unable to open file";
inline constexpr const char* kMsgNoProfileFolder = "Unable to obtain the window directory";
inline constexpr const char* kMsgCompleted = "Installation completed.";
inline constexpr const char* kMsgNoFolder = "Please enter the installation directory.";
std::string CopyFailedMessage(const std::string& name);  // "Unable to copy the file, <name>, ..."
std::string BadEntryMessage(const std::string& name);    // a list entry that leaves the folder
std::string LogWriteFailedMessage();

// Dialog texts.
inline constexpr const char* kDialogTitle = "Install Zelkor";
inline constexpr const char* kFolderLabel = "Installation Directory:";
inline constexpr const char* kAboutTitle = "About Install";
inline constexpr const char* kAboutText = "Install Version 1.0";
inline constexpr const char* kAboutMenuText = "&About Install...";
std::string CopyingStatus(const std::string& name);  // "Copying <name>"

// Dialog and control ids, and the context-help pairs of the dialog.
inline constexpr int kDialogId = 102;
inline constexpr int kFolderEditId = 1000;
inline constexpr int kProgressId = 1001;
inline constexpr int kStatusId = 1002;
inline constexpr int kHelpCommandId = 57670;
// 0x80000000 + dialog id x 65536 + control id; 0 for a control without help.
unsigned HelpIdForControl(int controlId);
// Where the pop-up texts live inside the help book.
inline constexpr const char* kPopupTopic = "txt/context.txt";

// The list file's names (platform/file_list.h).
using zk::ParseFileList;

// A list name must stay inside the installation folder: relative, and no
// ".." component. An empty name is not valid either.
bool IsSafeEntry(const std::string& name);

// The folder as typed, made ready for use: blanks around it removed, a
// leading "~/" taken as the home folder, a relative folder taken from the
// current folder (the profile must name a folder that means the same from
// anywhere), and exactly one trailing '/'. Empty when nothing was typed.
std::string NormaliseFolder(const std::string& typed, const std::string& currentDir, const std::string& home);
// The profile value for a normalised folder: without its trailing '/'
// (the root folder stays "/").
std::string ProfileValue(const std::string& folder);

// The folder offered at start: "zelkor" in the home folder.
std::string DefaultFolder(const std::string& home);

// Copies one regular file through a temporary file beside the target that
// is renamed over it at the end, so an existing file (even a running
// program, or the source itself) is replaced whole or not at all. The
// permission bits of the source are kept. Returns false on any failure and
// leaves no temporary behind.
bool CopyOneFile(const std::string& from, const std::string& to);

// What a run of the installer reports to the window.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void Begin(std::size_t fileCount) { (void)fileCount; }
    virtual void Copying(const std::string& name) { (void)name; }
    virtual void Copied(std::size_t copiedSoFar) { (void)copiedSoFar; }
};

struct Outcome {
    bool finished = false;    // everything copied and the profile written
    std::string text, title;  // the message to show
    zk::MsgIcon icon = zk::MsgIcon::Error;
    std::size_t copied = 0;  // files copied (and logged) in this run
};

struct Request {
    std::string deliveryDir;  // where files.dat and the listed files are
    std::string typedFolder;  // the installation folder as typed
    std::string currentDir;   // for a relative folder
    std::string home;         // for "~/"
    std::string profilePath;  // the main program's profile file
};

// The whole installation: reads and checks the list, creates the folder
// (one level), copies each file and logs it, and only when all were copied
// writes [Program_Info] Exe_Directory into the profile. Stops at the first
// failure; what was copied stays and is in the log.
Outcome Install(const Request& request, Observer* observer = nullptr);

// Shows the outcome's message through zk::MessageBox.
void ShowOutcome(const Outcome& outcome);

}  // namespace zk::install
