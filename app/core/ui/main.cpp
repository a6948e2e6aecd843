// The main program.
#include "app/core/ui/zelk_app.h"

wxIMPLEMENT_APP(CZelkApp);
