/*
 * Makes BrolavekApp the application the toolkit creates and runs.
 */
#include "ui/BrolavekApp.h"

wxIMPLEMENT_APP(BrolavekApp);
