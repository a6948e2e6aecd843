// The main program: the application of the core with the four kinds.
#include "app/core/ui/zelk_app.h"
#include "app/zelkor/register_kinds.h"

class CZelkorApp : public CZelkApp {
public:
    CZelkorApp() : CZelkApp(&RegisterKinds) {}
};

wxIMPLEMENT_APP(CZelkorApp);
