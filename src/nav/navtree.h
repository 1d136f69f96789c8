#pragma once

#include "nav/navtreemodel.h"

#include <string>
#include <utility>

// What the navigation pane's work needs of a tree control. The window class implements it
// on the GUI thread; tests implement it with a plain node list. Called on the GUI thread only.
class INavTree {
public:
    virtual ~INavTree() = default;

    // Appends a node with the GBK text under parent (0: at the top level); 0 when the node
    // could not be inserted.
    virtual TreeItemHandle InsertItem(TreeItemHandle parent, const std::string& text) = 0;
    // Adds a leaf with record's name under parent and keeps record for it (record.item becomes
    // the leaf). A control may create the leaf only when parent is first opened: nothing shows
    // the leaves of a shut node. False when the leaf could not be added.
    virtual bool AddLeaf(TreeItemHandle parent, TreeItemRecord record) {
        record.item = InsertItem(parent, record.name);
        if (!record.item) return false;
        Records().AddRecord(std::move(record));
        return true;
    }
    virtual void ExpandItem(TreeItemHandle item) = 0;
    // Empties the record list, deletes every node and redraws the control at once.
    virtual void DeleteAllItemsAndRecords() = 0;
    virtual NavTreeModel& Records() = 0;
    // Many changes come between these two (pairs may nest): the control may hold its
    // drawing and its layout in between, and do both once at the end.
    virtual void BeginChanges() {}
    virtual void EndChanges() {}
};
