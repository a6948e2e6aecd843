#pragma once
// The program icon and the toolbar pictures, drawn at start-up (the
// program carries no image files of its own).
#include <wx/bitmap.h>
#include <wx/icon.h>
#include <wx/string.h>

namespace zk_art {

// The program icon (a cut through pavement layers), size x size pixels.
wxBitmap ProgramBitmap(int size = 32);
wxIcon ProgramIcon(int size = 32);
// A small button picture with one or two letters on it.
wxBitmap LetterBitmap(const wxString& letters, const wxColour& colour, int size = 16);

}  // namespace zk_art
