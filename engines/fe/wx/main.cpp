#include "engines/fe/wx/cvx_sim_app.h"

wxIMPLEMENT_APP(zk_fe::CCvxSimApp);
