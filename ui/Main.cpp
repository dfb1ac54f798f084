#include "platform/gui/DisplayBackend.h"
#include "ui/BrolavekApp.h"

wxIMPLEMENT_APP_NO_MAIN(BrolavekApp);

int main(int argc, char** argv) {
    PreferX11Backend();
    return wxEntry(argc, argv);
}
