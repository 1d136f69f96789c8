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

// The files beside the program that pages read by an address relative to themselves: page
// 167 the channel list ad\main.xml, the bottom strip the skin's picture. No other file is
// served.
struct ProgramFile {
    const char* addressEnd;
    const char* path;  // in the data folder
    const char* mimeType;
};
const ProgramFile kProgramFiles[] = {
    {"/ad/main.xml", "ad\\main.xml", "text/xml"},
    {"/skins/treebg.bmp", "skins\\treebg.bmp", "image/bmp"},
};

wxFSFile* ProgramFileOf(const ResAddress& address, const wxString& uri) {
    for (const ProgramFile& file : kProgramFiles) {
        if (!address.path.ends_with(file.addressEnd)) {
            continue;
        }
        const std::filesystem::path path = platform::NativePath(platform::DataDir() + file.path);
        wxLogNull quiet;  // a missing file is no error to report
        auto stream = std::make_unique<wxFFileInputStream>(wxString::FromUTF8(path.string()));
        if (!stream->IsOk()) {
            return nullptr;
        }
        return new wxFSFile(stream.release(), uri, file.mimeType, wxString(), wxDateTime::Now());
    }
    return nullptr;
}

}  // namespace

CResSchemeHandler::CResSchemeHandler() : wxWebViewHandler("res") {}

wxFSFile* CResSchemeHandler::GetFile(const wxString& uri) {
    const std::optional<ResAddress> address = ParseResAddress(uri.utf8_string());
    if (!address) {
        return nullptr;
    }
    if (wxFSFile* file = ProgramFileOf(*address, uri)) {
        return file;
    }
    const std::optional<PageResource> resource = FindPageResource(address->resource);
    if (!resource) {
        return nullptr;
    }
    // The stream keeps its own copy of the bytes as served.
    const std::string bytes = ServedPageBytes(*resource, *address);
    wxMemoryOutputStream served;
    served.Write(bytes.data(), bytes.size());
    auto* stream = new wxMemoryInputStream(served);
    return new wxFSFile(stream, uri, wxString::FromUTF8(resource->mimeType.data(), resource->mimeType.size()),
                        wxString(), wxDateTime::Now());
}
