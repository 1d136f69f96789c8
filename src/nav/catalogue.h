#pragma once

#include "platform/folders.h"

#include <string>
#include <vector>

class INavTree;

// The channel catalogue as the cached files hold it. Texts are GBK.
struct CatalogueVideo {
    std::string name;
    std::string url;
    std::string pic;
};

struct CatalogueAlbum {
    std::string name;
    std::string url;
    std::string pic;
    std::vector<CatalogueVideo> videos;
};

struct CatalogueChannel {
    std::string name;
    std::string cid;
    std::vector<CatalogueAlbum> albums;
};

using Catalogue = std::vector<CatalogueChannel>;

// The channels of xml\channel.xml in the cache folder, each with the albums of its
// own file (none when the file is missing or unreadable). Channels whose cid is not a safe
// file name are left out. Empty when the channel list cannot be read.
Catalogue ReadCatalogue(const platform::ProgramFolders& folders);

// The ids of the channels of the channel list at path, in file order, unsafe ones left out.
std::vector<std::string> ReadChannelIds(const std::string& channelListPath);

// "name(count)"; the name is taken as it is, '%' included.
std::string CountedLabel(const std::string& name, std::size_t count);

// Replaces the tree's contents by the catalogue: channel nodes "name(albums)" without record,
// album nodes "name(videos)" and video nodes "name", each with a record {url, pic, name}.
// Nothing is expanded or selected.
void FillChannelTree(const Catalogue& catalogue, INavTree& tree);

// BuildChannelTree: the tree built again from the cached files.
void BuildChannelTree(const platform::ProgramFolders& folders, INavTree& tree);
