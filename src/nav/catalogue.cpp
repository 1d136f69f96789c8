/*
 * Reads the cached channel list and each channel's file into a Catalogue, and fills a navigation
 * tree from it. ReadChannelList keeps channels with safe ids, ReadCatalogue gives each of them the
 * albums from its own file, and FillChannelTree clears the tree and inserts channel, album and
 * video nodes. Album and video nodes also get a record in the tree's record store. A node that
 * cannot be inserted is skipped together with all of its children.
 */
#include "nav/catalogue.h"

#include "nav/navtree.h"
#include "nav/programfolders.h"
#include "xml/markup.h"

namespace {

std::vector<CatalogueAlbum> ReadChannelFile(const std::string& path) {
    std::vector<CatalogueAlbum> albums;
    CMarkup xml;
    // A file that does not parse whole still gives the albums the parser could place.
    xml.LoadFile(path);
    // Only album elements at the top level and video elements directly inside them count; the
    // EnterElement/LeaveElement pairs keep the search at the right depth.
    while (xml.FindChildElement("album")) {
        xml.EnterElement();
        CatalogueAlbum album{xml.GetAttribute("name"), xml.GetAttribute("url"), xml.GetAttribute("pic"), {}};
        while (xml.FindChildElement("video")) {
            xml.EnterElement();
            album.videos.push_back(
                {xml.GetAttribute("name"), xml.GetAttribute("url"), xml.GetAttribute("pic")});
            xml.LeaveElement();
        }
        // The videos are gathered before the album is pushed, so the move hands over the full
        // list.
        albums.push_back(std::move(album));
        xml.LeaveElement();
    }
    return albums;
}

// Channels as {name, cid}, in file order, safe ids only.
std::vector<CatalogueChannel> ReadChannelList(const std::string& path) {
    std::vector<CatalogueChannel> channels;
    CMarkup xml;
    xml.LoadFile(path);
    while (xml.FindChildElement("channel")) {
        xml.EnterElement();
        std::string cid = xml.GetAttribute("cid");
        // An unsafe cid drops the whole channel, since ReadCatalogue turns the cid into a file
        // path through ChannelFilePath.
        if (IsSafeChannelId(cid)) channels.push_back({xml.GetAttribute("name"), cid, {}});
        xml.LeaveElement();
    }
    return channels;
}

TreeItemHandle InsertWithRecord(INavTree& tree, TreeItemHandle parent, const std::string& label,
                                const std::string& name, const std::string& url, const std::string& pic) {
    TreeItemHandle node = tree.InsertItem(parent, label);
    if (node) {
        // The record ties the node to its page address, picture and plain name, which the label
        // lacks because of its count suffix.
        TreeItemRecord record;
        record.item = node;
        record.url = url;
        record.pic = pic;
        record.name = name;
        tree.Records().AddRecord(&record);
    }
    return node;
}

}  // namespace

Catalogue ReadCatalogue(const platform::ProgramFolders& folders) {
    Catalogue channels = ReadChannelList(ChannelListPath(folders));
    // Each channel's file is read on its own, so one unreadable file leaves only that channel
    // without albums.
    for (CatalogueChannel& channel : channels)
        channel.albums = ReadChannelFile(ChannelFilePath(folders, channel.cid));
    return channels;
}

std::vector<std::string> ReadChannelIds(const std::string& channelListPath) {
    std::vector<std::string> ids;
    for (const CatalogueChannel& channel : ReadChannelList(channelListPath)) ids.push_back(channel.cid);
    return ids;
}

std::string CountedLabel(const std::string& name, std::size_t count) {
    // For name "News" and count 12 this gives "News(12)".
    return name + "(" + std::to_string(count) + ")";
}

void FillChannelTree(const Catalogue& catalogue, INavTree& tree) {
    // Clearing first means a second fill replaces the old nodes and records instead of adding to
    // them.
    tree.DeleteAllItemsAndRecords();
    for (const CatalogueChannel& channel : catalogue) {
        // Channel nodes go at the root (parent 0) and get no record, so only album and video nodes
        // carry play data.
        TreeItemHandle channelNode = tree.InsertItem(0, CountedLabel(channel.name, channel.albums.size()));
        if (!channelNode) continue;
        for (const CatalogueAlbum& album : channel.albums) {
            TreeItemHandle albumNode =
                InsertWithRecord(tree, channelNode, CountedLabel(album.name, album.videos.size()), album.name,
                                 album.url, album.pic);
            if (!albumNode) continue;
            for (const CatalogueVideo& video : album.videos)
                InsertWithRecord(tree, albumNode, video.name, video.name, video.url, video.pic);
        }
    }
}

void BuildChannelTree(const platform::ProgramFolders& folders, INavTree& tree) {
    FillChannelTree(ReadCatalogue(folders), tree);
}
