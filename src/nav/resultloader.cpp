#include "nav/resultloader.h"

#include "nav/navtree.h"

#include <utility>

namespace {

std::string AlbumKey(const ResultAlbum& album) { return album.aid + '\0' + album.name + '\0' + album.url; }

std::string VideoKey(const ResultVideo& video) { return video.vid + '\0' + video.name + '\0' + video.url; }

// Passes a reading's changes on to the tree, holding its drawing from the first change to
// the end of the reading: a page of many albums is laid out and drawn once, not once per
// album, and a reading that brings nothing new leaves the tree alone.
class HeldTree final : public INavTree {
public:
    explicit HeldTree(INavTree& tree) : m_tree(tree) {}
    ~HeldTree() override {
        if (m_held) m_tree.EndChanges();
    }
    HeldTree(const HeldTree&) = delete;
    HeldTree& operator=(const HeldTree&) = delete;

    TreeItemHandle InsertItem(TreeItemHandle parent, const std::string& text) override {
        return Changing().InsertItem(parent, text);
    }
    bool AddLeaf(TreeItemHandle parent, TreeItemRecord record) override {
        return Changing().AddLeaf(parent, std::move(record));
    }
    void ExpandItem(TreeItemHandle item) override { Changing().ExpandItem(item); }
    void DeleteAllItemsAndRecords() override { Changing().DeleteAllItemsAndRecords(); }
    NavTreeModel& Records() override { return m_tree.Records(); }

private:
    INavTree& Changing() {
        if (!m_held) {
            m_tree.BeginChanges();
            m_held = true;
        }
        return m_tree;
    }
    INavTree& m_tree;
    bool m_held = false;
};

}  // namespace

void ResultLoader::Load(const ResultList& albums, INavTree& shownTree) {
    HeldTree tree(shownTree);
    std::unordered_map<std::string, int> seenInFile;
    for (const ResultAlbum& album : albums) {
        int occurrence = seenInFile[AlbumKey(album)]++;
        bool isNew = false;
        ShownAlbum& shown = AlbumFor(album, occurrence, tree, isNew);
        bool gotVideos = AddVideos(album, shown, tree);
        if ((isNew || gotVideos) && shown.node) tree.ExpandItem(shown.node);
    }
}

void ResultLoader::Reset() {
    m_albums.clear();
    m_albumsByKey.clear();
    m_foundVideos = 0;
}

ResultLoader::ShownAlbum& ResultLoader::AlbumFor(const ResultAlbum& album, int occurrence, INavTree& tree,
                                                 bool& isNew) {
    std::vector<std::size_t>& same = m_albumsByKey[AlbumKey(album)];
    if (static_cast<std::size_t>(occurrence) < same.size()) return m_albums[same[occurrence]];
    isNew = true;
    same.push_back(m_albums.size());
    m_albums.push_back({tree.InsertItem(0, album.name), {}});
    return m_albums.back();
}

bool ResultLoader::AddVideos(const ResultAlbum& album, ShownAlbum& shown, INavTree& tree) {
    bool added = false;
    std::unordered_map<std::string, int> seenInFile;
    for (const ResultVideo& video : album.videos) {
        std::string key = VideoKey(video);
        int occurrence = seenInFile[key]++;
        int& shownCount = shown.videoCounts[key];
        if (occurrence < shownCount) continue;
        ++shownCount;
        // An album whose node could not be inserted cannot take videos either.
        if (!shown.node ||
            !tree.AddLeaf(shown.node, {0, album.aid, video.vid, video.url, video.pic, video.name, video.type}))
            continue;
        ++m_foundVideos;
        added = true;
    }
    return added;
}
