#pragma once

#include <wx/anybutton.h>
#include <wx/combobox.h>
#include <wx/window.h>

#include <string>
#include <vector>

namespace murvex::test {

// The shown buttons and boxes below window that are smaller than the toolkit says they
// need in their font, or whose caption or value is wider than they are, each as
// "name 'text' w x h < least w x h".
inline std::vector<std::string> CutControls(wxWindow* window) {
    std::vector<std::string> cut;
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShown()) {
            continue;
        }
        // Plain casts: a web view's class information may claim any control class.
        auto* box = dynamic_cast<wxComboBox*>(child);
        auto* button = dynamic_cast<wxAnyButton*>(child);
        if (!box && !button) {
            const auto below = CutControls(child);
            cut.insert(cut.end(), below.begin(), below.end());
            continue;
        }
        child->InvalidateBestSize();
        const wxSize size = child->GetSize();
        const wxSize least = child->GetEffectiveMinSize();
        const wxString text = box ? box->GetValue() : button->GetLabel();
        const bool textCut = child->GetTextExtent(text).x > size.x;
        if (size.x < least.x || size.y < least.y || textCut) {
            cut.push_back(child->GetName().utf8_string() + " '" + text.utf8_string() + "' " +
                          std::to_string(size.x) + "x" + std::to_string(size.y) + " < " + std::to_string(least.x) +
                          "x" + std::to_string(least.y));
        }
    }
    return cut;
}

}  // namespace murvex::test
