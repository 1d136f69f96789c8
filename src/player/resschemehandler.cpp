#include "player/resschemehandler.h"

#include "platform/folders.h"
#include "platform/paths.h"
#include "player/pageresources.h"

#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <memory>

namespace {

// Page 167 reads the channel list that lies among the program's data files, ad\main.xml,
// by the address "ad/main.xml" relative to itself. No other file is served.
wxFSFile* ChannelListFile(const wxString& uri) {
    const std::filesystem::path path = platform::NativePath(platform::DataDir() + "ad\\main.xml");
    wxLogNull quiet;  // a missing list is no error to report
    auto stream = std::make_unique<wxFFileInputStream>(wxString::FromUTF8(path.string()));
    if (!stream->IsOk()) {
        return nullptr;
    }
    return new wxFSFile(stream.release(), uri, "text/xml", wxString(), wxDateTime::Now());
}

}  // namespace

CResSchemeHandler::CResSchemeHandler() : wxWebViewHandler("res") {}

wxFSFile* CResSchemeHandler::GetFile(const wxString& uri) {
    const std::optional<ResAddress> address = ParseResAddress(uri.utf8_string());
    if (!address) {
        return nullptr;
    }
    if (address->path.ends_with("/ad/main.xml")) {
        return ChannelListFile(uri);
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
