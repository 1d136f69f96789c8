#pragma once

#include <wx/bitmap.h>
#include <wx/iconbndl.h>

// The program icon (resource 128), compiled into the program in the sizes of the desktop's
// icon theme: the frame shows it in its title bar and on the task bar, the About box beside
// its text.
wxIconBundle ProgramIcons();
// The size nearest above size (the largest when none is); wxNullBitmap when none is built in.
wxBitmap ProgramIconBitmap(int size);
