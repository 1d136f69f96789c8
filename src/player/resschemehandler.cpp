#include "player/resschemehandler.h"

#include "player/pageresources.h"

#include <wx/filesys.h>
#include <wx/mstream.h>

CResSchemeHandler::CResSchemeHandler() : wxWebViewHandler("res") {}

wxFSFile* CResSchemeHandler::GetFile(const wxString& uri) {
    const std::optional<ResAddress> address = ParseResAddress(uri.utf8_string());
    if (!address) {
        return nullptr;
    }
    const std::optional<PageResource> resource = FindPageResource(address->resource);
    if (!resource) {
        return nullptr;
    }
    // The stream reads the static bytes in place.
    auto* stream = new wxMemoryInputStream(resource->bytes.data(), resource->bytes.size());
    return new wxFSFile(stream, uri, wxString::FromUTF8(resource->mimeType.data(), resource->mimeType.size()),
                        wxString(), wxDateTime::Now());
}
