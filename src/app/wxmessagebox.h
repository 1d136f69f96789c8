#pragma once

#include "app/core/messagebox.h"

// Message boxes owned by no window; an empty caption gives the application title "parlow".
class CWxMessageBox final : public app::IMessageBox {
public:
    void Show(const std::string& text, const std::string& caption) override;
};
