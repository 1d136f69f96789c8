#pragma once

#include <string>

namespace app {

// A modal message box with an OK button, as plain code asks the window layer for one.
class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    // text and caption are GBK; an empty caption means the application's own ("parlow").
    virtual void Show(const std::string& text, const std::string& caption) = 0;
};

}  // namespace app
