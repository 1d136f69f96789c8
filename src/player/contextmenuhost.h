#pragma once

#include <wx/gdicmn.h>

// The main window's side of a right click on the player browser: it pops up its menu's
// first sub-menu at the cursor, owned by itself so the commands go to it. Returns once the
// menu is closed.
class IContextMenuHost {
public:
    virtual ~IContextMenuHost() = default;
    virtual void ShowContextMenu(const wxPoint& screenPos) = 0;
};
