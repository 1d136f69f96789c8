#pragma once

#include <string>

namespace app {

class IMessageBox;

// The single document: it holds no file contents, only the link the first instance was
// started with, turned from the "qov:" form into the "voq:" form.
class CParlowDoc {
public:
    // The framework hands over the argument as a full path (D\qov:\video\T\E). Keeps the part
    // from "qov:" on as voq://video/T/E and shows it (caption "FG"); without "qov:" (found
    // case-sensitively) nothing changes. Always true, so start-up goes on.
    bool OnOpenDocument(const std::string& path, IMessageBox& messageBox);

    // A new, empty document.
    void OnNewDocument() { m_strLink.clear(); }

    std::string m_strLink;
};

}  // namespace app
