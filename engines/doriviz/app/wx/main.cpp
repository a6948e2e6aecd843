#include "engines/doriviz/app/wx/doriviz_app.h"

wxIMPLEMENT_APP(zk_doriviz::CDorivizApp);
