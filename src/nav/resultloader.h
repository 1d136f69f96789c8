#pragma once

#include "nav/navtreemodel.h"
#include "nav/resultfile.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class INavTree;

// Fills the search tree from successive readings of a result file that is still growing.
// Every reading adds exactly the albums and videos not yet in the tree, in file order,
// whatever their numbers: an album is known by its aid, name and address together with how
// many albums before it in the file look the same, a video likewise within its album. So
// repeated readings never duplicate a node, a reading of fewer items adds nothing, and
// videos that arrive later join their own album's node. GUI thread only.
class ResultLoader {
public:
    // Inserts what is new, adds a record per video, expands albums that got videos.
    void Load(const ResultList& albums, INavTree& tree);
    // Forgets the tree's contents; call after the tree was emptied.
    void Reset();
    // Video nodes inserted since the last Reset.
    int FoundVideos() const { return m_foundVideos; }

private:
    struct ShownAlbum {
        TreeItemHandle node = 0;
        std::unordered_map<std::string, int> videoCounts;
    };
    ShownAlbum& AlbumFor(const ResultAlbum& album, int occurrence, INavTree& tree, bool& isNew);
    bool AddVideos(const ResultAlbum& album, ShownAlbum& shown, INavTree& tree);

    std::vector<ShownAlbum> m_albums;
    std::unordered_map<std::string, std::vector<std::size_t>> m_albumsByKey;
    int m_foundVideos = 0;
};
