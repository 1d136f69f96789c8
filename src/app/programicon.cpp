/*
 * Builds the program icon from PNG resources named "128" whose types carry the size, "PNG16" to
 * "PNG256". It returns either a bundle of each size that decodes or one bitmap chosen by size.
 */
#include "app/programicon.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <iterator>
#include <optional>
#include <string>

#include "app/core/resources.h"

namespace {

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

wxImage IconImage(int size) {
    std::optional<std::string_view> bytes = app::FindResource("128", "PNG" + std::to_string(size));
    if (!bytes) {
        return wxImage();
    }
    // Added on first use, so the icons load even if no image handlers were set up.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    wxMemoryInputStream stream(bytes->data(), bytes->size());
    return wxImage(stream, wxBITMAP_TYPE_PNG);
}

}  // namespace

wxIconBundle ProgramIcons() {
    wxIconBundle icons;
    for (int size : kIconSizes) {
        wxImage image = IconImage(size);
        if (image.IsOk()) {
            wxIcon icon;
            icon.CopyFromBitmap(wxBitmap(image));
            icons.AddIcon(icon);
        }
    }
    return icons;
}

wxBitmap ProgramIconBitmap(int size) {
    for (int candidate : kIconSizes) {
        // Sizes are ascending: size 30 picks 32, and size 300 finds none larger and takes the
        // last, 256.
        if (candidate >= size || candidate == kIconSizes[std::size(kIconSizes) - 1]) {
            wxImage image = IconImage(candidate);
            return image.IsOk() ? wxBitmap(image) : wxNullBitmap;
        }
    }
    return wxNullBitmap;
}
