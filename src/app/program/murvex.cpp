// murvex: the video client's program entry.
#include "app/parlow.h"

wxIMPLEMENT_APP(CParlowApp);
