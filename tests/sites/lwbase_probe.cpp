// Prints what the running program finds about itself, for tests that copy it to an
// unusual folder: the player address of page 155 with query abc, then the program folder.
#include "sites/lwbase.h"

#include <cstdio>

int main() {
    std::printf("%s\n%s\n", MakeResUrl(155, "abc").c_str(), GetProgramDir().c_str());
    return 0;
}
