/*
 * Reads a result list file into albums with their videos through CMarkup, walking the album
 * children of the root and, inside each album, its video children, keeping file order.
 */
#include "nav/resultfile.h"

#include "xml/markup.h"

std::optional<ResultList> ReadResultFile(const std::string& path) {
    CMarkup xml;
    if (!xml.LoadFile(path)) return std::nullopt;

    ResultList albums;
    xml.FindElement("root");
    while (xml.FindChildElement("album")) {
        // Entering the album limits the video search to its children; leaving returns to the
        // root's level for the next album.
        xml.EnterElement();
        ResultAlbum album{xml.GetAttribute("aid"),
                          xml.GetAttribute("name"),
                          xml.GetAttribute("url"),
                          xml.GetAttribute("pic"),
                          {}};
        while (xml.FindChildElement("video")) {
            xml.EnterElement();
            album.videos.push_back({xml.GetAttribute("vid"), xml.GetAttribute("name"),
                                    xml.GetAttribute("type"), xml.GetAttribute("url"),
                                    xml.GetAttribute("pic")});
            xml.LeaveElement();
        }
        albums.push_back(std::move(album));
        xml.LeaveElement();
    }
    return albums;
}
