// murvex: the video client's program entry.
#include "app/assertlog.h"
#include "app/core/utf8locale.h"
#include "app/parlow.h"

#include <unistd.h>

wxIMPLEMENT_APP_NO_MAIN(CParlowApp);

int main(int argc, char** argv) {
    // The toolkit fixes the character set it decodes the arguments with before main runs,
    // from the environment; under a plain locale a link's Chinese text would be lost. With
    // the environment given a UTF-8 character type, the program starts again as the same
    // process (on failure it simply goes on).
    if (app::PreferUtf8ForPlainLocale()) {
        ::execv("/proc/self/exe", argv);
    }
    InstallAssertionLog();
    return wxEntry(argc, argv);
}
