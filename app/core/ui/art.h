#pragma once
// The program icon and the toolbar pictures, drawn at start-up (the
// program carries no image files of its own).
#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/icon.h>
#include <wx/string.h>

#include <string>

namespace zk::art {

// The program icon (a cut through pavement layers), size x size pixels.
wxBitmap ProgramBitmap(int size = 32);
wxIcon ProgramIcon(int size = 32);
// A small button picture with one or two letters on it.
wxBitmap LetterBitmap(const wxString& letters, const wxColour& colour, int size = 16);

// The picture a document window shows when it has nothing to plot:
// pictures/<name>.svg beside the program (in the installation folder, else
// this program's own). Read once; an invalid bundle when the file is
// missing or unreadable.
const wxBitmapBundle& Picture(const std::string& name);
// Where the pictures are looked for.
std::string PictureFolder();

}  // namespace zk::art
