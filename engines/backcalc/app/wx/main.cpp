#include "engines/backcalc/app/wx/back_sim_app.h"

wxIMPLEMENT_APP(zk_rendal::CBackSimApp);
