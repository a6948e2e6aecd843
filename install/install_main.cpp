// The installer program: one modal dialog, then the program ends (status 0
// when the installation finished, 1 when the dialog was cancelled).
#include "install/install_dlg.h"

#include "platform/dynlib.h"
#include "platform/toolkit_gl.h"
#include "platform/wx/message_wx.h"

#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>

class CInstallApp : public wxApp {
public:
    // Made before the toolkit starts.
    CInstallApp() { zk::KeepToolkitFromOpenGl(); }
    bool OnInit() override {
        if (!wxApp::OnInit()) return false;
        zk::InstallWxMessageHandler();
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        return true;
    }
    int OnRun() override {
        // The delivered files lie beside the installer.
        CInstallDlg dlg(nullptr, zk::ProgramDirectory());
        SetTopWindow(&dlg);
        const int rc = dlg.ShowModal();
        SetTopWindow(nullptr);
        return rc == wxID_OK ? 0 : 1;
    }
};

wxIMPLEMENT_APP(CInstallApp);
