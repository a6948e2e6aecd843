/*
 * Copies a delivered set of files into the folder the user typed and records that folder in the
 * profile. Install runs the whole job: it settles the folder name, checks the file list, then
 * copies and logs one file at a time. The profile comes last, so it names the new folder only once
 * every listed file is in place. Helpers report failure as a plain false, which Install turns into
 * an Outcome with message, icon and number of files copied. Nothing is rolled back: files copied
 * before a failure stay, and so does the log.
 */
#include "install/install_core.h"

#include "platform/profile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zk::install {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string TrimRight(std::string s) {
    while (!s.empty() && IsBlank(s.back())) s.pop_back();
    return s;
}

// Text made only of blanks gives an empty string, since substr may start at the very end.
std::string Trim(const std::string& s) {
    std::size_t b = 0;
    while (b < s.size() && IsBlank(s[b])) ++b;
    return TrimRight(s.substr(b));
}

// Leaves out untouched on failure. An empty file counts as read and gives an empty string.
bool ReadWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

// stat follows symbolic links, so a link to a folder counts as one.
bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Every folder on the way to `path` (not `path` itself); existing ones are fine.
bool MakeParents(const std::string& path) {
    // Starting at 1 skips the leading slash: /opt/zelkor/bin/a.dat makes /opt, /opt/zelkor and
    // /opt/zelkor/bin in turn.
    for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        const std::string dir = path.substr(0, at);
        if (dir.empty() || IsDirectory(dir)) continue;
        // A failed mkdir is accepted if the folder exists by now, as when another process has just
        // made it.
        if (::mkdir(dir.c_str(), 0777) != 0 && !IsDirectory(dir)) return false;
    }
    return true;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped; a call
// interrupted by a signal is repeated.
bool WriteAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

Outcome Failure(std::string text, std::size_t copied) {
    Outcome o;
    o.text = std::move(text);
    o.title = kTitleError;
    o.icon = zk::MsgIcon::Error;
    o.copied = copied;
    return o;
}

}  // namespace

std::string CopyFailedMessage(const std::string& name) {
    return "Unable to copy the file, " + name + ", to install directory";
}

std::string BadEntryMessage(const std::string& name) {
    return "The file name, " + name + ", in files.dat does not lie inside the install directory";
}

std::string LogWriteFailedMessage() { return "Unable to write files.log in the install directory"; }

std::string CopyingStatus(const std::string& name) { return "Copying " + name; }

// The dialog's number sits above the low 16 bits, which hold the control's: dialog 2 and control 5
// would give 0x80020005. Controls other than the two named have no help and give 0.
unsigned HelpIdForControl(int controlId) {
    if (controlId != kFolderEditId && controlId != kHelpCommandId) return 0;
    return 0x80000000u + static_cast<unsigned>(kDialogId) * 65536u + static_cast<unsigned>(controlId);
}

bool IsSafeEntry(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

// Gives an empty string for blank input, otherwise a folder ending in one slash, so names can be
// appended directly. With home /home/me, ~/zelkor becomes /home/me/zelkor/; tools// typed in /srv
// becomes /srv/tools/. A form such as ~name is not expanded but taken as relative.
std::string NormaliseFolder(const std::string& typed, const std::string& currentDir, const std::string& home) {
    std::string f = Trim(typed);
    if (f.empty()) return f;
    if (f == "~" || f.compare(0, 2, "~/") == 0) f = home + f.substr(1);
    if (f.front() != '/') {
        std::string cwd = currentDir;
        if (cwd.empty() || cwd.back() != '/') cwd += '/';
        f = cwd + f;
    }
    while (f.size() > 1 && f.back() == '/') f.pop_back();
    if (f != "/") f += '/';
    return f;
}

// Drops the slash NormaliseFolder added; the root folder keeps its own.
std::string ProfileValue(const std::string& folder) {
    if (folder.size() > 1 && folder.back() == '/') return folder.substr(0, folder.size() - 1);
    return folder;
}

std::string DefaultFolder(const std::string& home) {
    std::string h = home;
    while (h.size() > 1 && h.back() == '/') h.pop_back();
    if (h.empty() || h == "/") return "/opt/zelkor";
    return h + "/zelkor";
}

// Copies into a temporary file and renames it over the target only after content, permissions and
// close have all succeeded, so a failed copy leaves an existing target as it was. The temporary
// file lies in the target's folder because rename cannot cross file systems.
bool CopyOneFile(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    const auto slash = to.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : to.substr(0, slash);
    std::string tmp = (slash == std::string::npos ? std::string() : dir + "/") + ".install.XXXXXX";
    // mkstemp writes the chosen name over the X's, so it needs a writable buffer ending in NUL;
    // the name is read back below for rename and unlink.
    std::vector<char> tmpl(tmp.begin(), tmp.end());
    tmpl.push_back('\0');
    const int out = ::mkstemp(tmpl.data());
    if (out < 0) {
        ::close(in);
        return false;
    }
    tmp = tmpl.data();
    bool ok = true;
    char buf[1 << 16];
    for (;;) {
        const ssize_t r = ::read(in, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (r == 0) break;
        if (!WriteAll(out, buf, static_cast<std::size_t>(r))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    // mkstemp creates the file for its owner only, so the source's permission bits are set here;
    // the mask leaves out set-user-ID, set-group-ID and sticky.
    if (ok && ::fchmod(out, st.st_mode & 0777) != 0) ok = false;
    // Closes even after a failure to release the descriptor, and checks the result because a write
    // error may show up only now.
    if (::close(out) != 0) ok = false;
    if (ok && ::rename(tmp.c_str(), to.c_str()) != 0) ok = false;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

Outcome Install(const Request& request, Observer* observer) {
    const std::string folder = NormaliseFolder(request.typedFolder, request.currentDir, request.home);
    if (folder.empty()) return Failure(kMsgNoFolder, 0);

    // The list is read and checked before anything is made, so a bad list
    // leaves no trace and can never send a file outside the folder.
    std::string delivery = request.deliveryDir;
    if (delivery.empty() || delivery.back() != '/') delivery += '/';
    std::string listText;
    if (!ReadWhole(delivery + kListFile, listText)) return Failure(kMsgUnableToOpen, 0);
    const std::vector<std::string> names = ParseFileList(listText);
    for (const auto& n : names)
        if (!IsSafeEntry(n)) return Failure(BadEntryMessage(n), 0);

    // One level only: a folder whose parent is missing is not made, and
    // the log below then cannot be opened.
    ::mkdir(folder.c_str(), 0777);

    const std::string logPath = folder + kLogFile;
    std::FILE* log = std::fopen(logPath.c_str(), "wb");
    if (!log) return Failure(kMsgUnableToOpen, 0);

    // The observer may be null. It gets the total once, then Copying and Copied for each file.
    if (observer) observer->Begin(names.size());
    std::size_t copied = 0;
    for (const auto& name : names) {
        if (observer) observer->Copying(name);
        const std::string target = folder + name;
        if (!MakeParents(target) || !CopyOneFile(delivery + name, target)) {
            std::fclose(log);
            return Failure(CopyFailedMessage(name), copied);
        }
        // Counted before logging: if the third file cannot be copied the outcome says 2, if it
        // cannot be logged it says 3.
        ++copied;
        if (observer) observer->Copied(copied);
        // Flushed line by line, so an interrupted run leaves a log of the files copied so far.
        if (std::fputs(name.c_str(), log) < 0 || std::fputc('\n', log) == EOF || std::fflush(log) != 0) {
            std::fclose(log);
            return Failure(LogWriteFailedMessage(), copied);
        }
    }
    if (std::fclose(log) != 0) return Failure(LogWriteFailedMessage(), copied);

    // The profile's folder stands where the Windows folder did; it is made
    // when missing.
    const auto slash = request.profilePath.rfind('/');
    // A bare file name, or one directly under the root, needs no folder made.
    if (request.profilePath.empty() ||
        (slash != std::string::npos && slash > 0 &&
         !(MakeParents(request.profilePath) && IsDirectory(request.profilePath.substr(0, slash)))))
        return Failure(kMsgNoProfileFolder, copied);
    zk::ProfileFile profile(request.profilePath);
    if (!profile.WriteString("Program_Info", "Exe_Directory", ProfileValue(folder)))
        return Failure(kMsgUnableToOpen, copied);

    Outcome o;
    o.finished = true;
    o.text = kMsgCompleted;
    o.title = kTitleFinished;
    o.icon = zk::MsgIcon::Information;
    o.copied = copied;
    return o;
}

void ShowOutcome(const Outcome& outcome) {
    zk::MessageBox(outcome.text, outcome.title, zk::MsgButtons::OK, outcome.icon);
}

}  // namespace zk::install
