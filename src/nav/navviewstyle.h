#pragma once

class wxWindow;

// The navigation pane's controls in the pane's compact measure: the toolkit theme's
// buttons, entries and drop-down buttons carry padding and least heights made for dialogs,
// which would make the pane's 20-pixel rows cut their text. Styles window and every control
// inside it; the rest of the program keeps the theme as it is.
void UseCompactControls(wxWindow& window);
