#include "engines/backcalc/app/wx/back_sim_app.h"

wxIMPLEMENT_APP_NO_MAIN(zk::rendal_app::CBackSimApp);

int main(int argc, char** argv) {
    // The backcalculation works while the toolkit starts and the window is
    // built: it begins before either.
    return zk::shell::EngineMain<zk::rendal_app::RendalStartup>(argc, argv);
}
