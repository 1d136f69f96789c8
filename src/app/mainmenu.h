#pragma once

class wxAcceleratorTable;
class wxMenuBar;

// The main menu of resource 128, with the check marks the resource carries.
wxMenuBar* CreateMainMenu();

// The accelerator table of resource 128: Ctrl+N and Ctrl+O reach the new and open commands.
// The framework's other default keys (save, undo, cut, copy, paste, pane switching) lead to
// no command of the program, so they are left to the focused control: copy and paste keep
// working in the keyword box.
wxAcceleratorTable CreateMainAccelerators();
