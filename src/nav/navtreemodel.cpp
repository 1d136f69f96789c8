/*
 * Keeps the records of one tree's nodes in a vector in the order they were added. Both lookups
 * scan linearly from the front, so the oldest match wins. A miss gives false or 0.
 */
#include "nav/navtreemodel.h"

#include <algorithm>

void NavTreeModel::AddRecord(const TreeItemRecord* record) {
    if (record) m_records.push_back(*record);
}

bool NavTreeModel::GetRecord(TreeItemRecord& record) const {
    auto found = std::find_if(m_records.begin(), m_records.end(),
                              [&](const TreeItemRecord& r) { return r.item == record.item; });
    if (found == m_records.end()) return false;
    record = *found;
    return true;
}

TreeItemHandle NavTreeModel::FindItemByName(const std::string& name) const {
    auto found = std::find_if(m_records.begin(), m_records.end(),
                              [&](const TreeItemRecord& r) { return r.name == name; });
    return found == m_records.end() ? 0 : found->item;
}

void NavTreeModel::Clear() { m_records.clear(); }
