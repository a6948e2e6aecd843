#include "engines/doriviz/app/wx/doriviz_app.h"

wxIMPLEMENT_APP_NO_MAIN(zk::doriviz::CDorivizApp);

int main(int argc, char** argv) {
    // The design works while the toolkit starts and the window is built:
    // it begins before either.
    return zk::shell::EngineMain<zk::doriviz::DorivizStartup>(argc, argv);
}
