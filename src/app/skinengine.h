#pragma once

#include <string>

class wxMenuBar;
class wxWindow;

// The program's skin engine. A skin file (skin.u3) holds a colour palette; a theme value
// tints it. The engine colours every top-level window when it is shown, and recolours the
// running windows at once when the skin or the theme changes. Nothing is reported: a skin
// file that cannot be read leaves the plain look.

// Starts the engine with the skin file at skinPath (GBK program path). The first two
// arguments are not used.
void SkinEngineStart(const void* unused1, const void* unused2, const std::string& skinPath);
// Stops the engine; harmless when it was never started.
void SkinEngineStop();
void SkinEngineLoadSkin(const std::string& skinPath);
void SkinEngineApplyTheme(float theme, float strength);
// The menu bar the user sees on the frame; null when the window has none.
wxMenuBar* SkinEngineWindowMenu(wxWindow* frame);
// "m_hMenuDefault": 1 in full mode, 0 in compact mode. Other option names are ignored.
void SkinEngineSetMenuOption(wxMenuBar* menu, const char* option, const int* value);
// Redraws the menu bar, given either the menu bar or the frame that holds it.
void SkinEngineRefreshMenu(wxMenuBar* menu);
void SkinEngineRefreshMenu(wxWindow* frame);

// For the windows and tests: whether the engine runs, and the "m_hMenuDefault" option.
bool SkinEngineIsRunning();
int SkinEngineMenuDefault();
// Colours one window and its children with the current palette (the engine does this by
// itself for every top-level window it sees shown).
void SkinEngineColourWindow(wxWindow* window);
