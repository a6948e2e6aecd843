#include "app/core/ui/art.h"

#include "app/core/ui/zelk_app.h"
#include "platform/dynlib.h"

#include <wx/dcmemory.h>
#include <wx/filename.h>

#include <map>

namespace zk::art {

wxBitmap ProgramBitmap(int size) {
    wxBitmap bmp(size, size, 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Surface, base, subbase and roadbed, top down.
    const wxColour layers[] = {wxColour(40, 40, 40), wxColour(150, 150, 150), wxColour(200, 170, 110),
                               wxColour(140, 100, 60)};
    const double share[] = {0.22, 0.22, 0.26, 0.30};
    double y = size * 0.12;
    for (int i = 0; i < 4; ++i) {
        const int h = static_cast<int>(size * 0.88 * share[i] + 0.5);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(layers[i]));
        dc.DrawRectangle(0, static_cast<int>(y), size, h + 1);
        y += h;
    }
    // A wheel load on the surface.
    dc.SetBrush(wxBrush(wxColour(200, 30, 30)));
    dc.DrawRectangle(size / 2 - size / 10, 0, size / 5, static_cast<int>(size * 0.12) + 1);
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

wxIcon ProgramIcon(int size) {
    wxIcon icon;
    icon.CopyFromBitmap(ProgramBitmap(size));
    return icon;
}

wxBitmap LetterBitmap(const wxString& letters, const wxColour& colour, int size) {
    wxBitmap bmp(size, size, 24);
    wxMemoryDC dc(bmp);
    dc.SetBackground(wxBrush(wxColour(240, 240, 240)));
    dc.Clear();
    dc.SetPen(wxPen(colour));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(0, 0, size, size);
    wxFont font(wxFontInfo(letters.length() > 1 ? size * 5 / 16 : size / 2).Bold());
    dc.SetFont(font);
    dc.SetTextForeground(colour);
    const wxSize ext = dc.GetTextExtent(letters);
    dc.DrawText(letters, (size - ext.x) / 2, (size - ext.y) / 2);
    dc.SelectObject(wxNullBitmap);
    return bmp;
}

std::string PictureFolder() {
    // Beside the installed program first; a build's own folder otherwise.
    std::string dir;
    if (wxTheApp && dynamic_cast<CZelkApp*>(wxTheApp)) dir = ZelkApp().GetExeDirectory();
    if (dir.empty() || !wxDirExists(wxString::FromUTF8(dir + "/pictures"))) dir = zk::ProgramDirectory();
    return dir + "/pictures";
}

const wxBitmapBundle& Picture(const std::string& name) {
    static std::map<std::string, wxBitmapBundle> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    wxBitmapBundle b;
    const wxString path = wxString::FromUTF8(PictureFolder() + "/" + name + ".svg");
    if (wxFileExists(path)) b = wxBitmapBundle::FromSVGFile(path, wxSize(320, 240));
    return cache.emplace(name, b).first->second;
}

}  // namespace zk::art
