#pragma once

// The toolkit's assertions go to the program's log (standard error) instead of a modal box:
// a box the user cannot act on must never reach them. Call before the toolkit starts.
void InstallAssertionLog();
