#include "engines/fe/wx/cvx_sim_app.h"

wxIMPLEMENT_APP_NO_MAIN(zk::fe::CCvxSimApp);

int main(int argc, char** argv) {
    // The analysis works while the toolkit starts and the window is built:
    // it begins before either.
    return zk::shell::EngineMain<zk::fe::CorvexStartup>(argc, argv);
}
