#pragma once

#include "app/core/messagebox.h"

#include <functional>
#include <string>

class wxWindow;

namespace murvex::test {

// Runs the GUI loop's pending work until done() holds or seconds pass; true when it held.
bool PumpUntil(const std::function<bool()>& done, double seconds = 10);
// Runs the GUI loop's pending work for a short while.
void Pump(int milliseconds = 100);
// Runs action once the next modal loop is running (for example inside a dialog's
// ShowModal), with the dialog that is shown then.
void WhenModal(std::function<void(wxWindow* dialog)> action);
// Saves a picture of the whole screen as a PNG under the build folder's screenshots.
std::string SaveScreenshot(const std::string& name);

struct SilentBox : app::IMessageBox {
    std::vector<std::string> shown;
    void Show(const std::string& text, const std::string&) override { shown.push_back(text); }
};

}  // namespace murvex::test
