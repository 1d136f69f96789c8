#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A tree node as the tree control identifies it; 0 is no node.
using TreeItemHandle = std::uintptr_t;

// The video data behind one tree node. Texts are GBK, copied from the catalogue or the
// result file as they stand.
struct TreeItemRecord {
    TreeItemHandle item = 0;
    std::string aid;
    std::string vid;
    std::string url;
    std::string pic;
    std::string name;
    std::string type;
};

// The record list of one navigation tree: appended at the end, cleared only as a whole,
// searched from the oldest record. Owned by its tree control; GUI thread only.
class NavTreeModel {
public:
    // Appends a copy; a null record is ignored.
    void AddRecord(const TreeItemRecord* record);
    void AddRecord(TreeItemRecord&& record) { m_records.push_back(std::move(record)); }
    // Fills record from the oldest record with record.item; false (record untouched) when
    // there is none.
    bool GetRecord(TreeItemRecord& record) const;
    // Node of the oldest record whose name equals name byte for byte, or 0.
    TreeItemHandle FindItemByName(const std::string& name) const;
    void Clear();
    std::size_t Size() const { return m_records.size(); }

private:
    std::vector<TreeItemRecord> m_records;
};
