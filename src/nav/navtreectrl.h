#pragma once

#include "nav/hottrack.h"
#include "nav/navtree.h"
#include "nav/navtreemodel.h"
#include "nav/singleexpand.h"

#include <wx/bitmap.h>
#include <wx/treectrl.h>

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The navigation pane's tree (channel tree 4129, search tree 4130): the record list that
// ties nodes to their videos, a tiled background picture under the items in light text,
// and expanding drawn once. Top-level nodes hang under a hidden root, so there may be many.
// Rows are selected whole; the node under the mouse is drawn hot (underlined, brighter);
// selecting a node opens it and closes the branch selected before (single expand).
// A node asked to open (ExpandItem) opens once it scrolls into view, and the leaves of a
// shut node are made when it first opens: a page of 1,000 albums makes and lays out the
// albums and only the videos of those on screen, not 11,000 rows at once, and every row
// down to the bottom of the view is as it would be had all opened at once.
class CNavTreeCtrl : public wxTreeCtrl, public INavTree {
public:
    static constexpr int kItemHeight = 20;

    CNavTreeCtrl(wxWindow* parent, wxWindowID id);

    // INavTree
    TreeItemHandle InsertItem(TreeItemHandle parent, const std::string& text) override;
    bool AddLeaf(TreeItemHandle parent, TreeItemRecord record) override;
    void ExpandItem(TreeItemHandle item) override;
    void DeleteAllItemsAndRecords() override;
    NavTreeModel& Records() override { return m_records; }
    void BeginChanges() override { Freeze(); }
    void EndChanges() override;

    void AddRecord(const TreeItemRecord* record) { m_records.AddRecord(record); }
    // Copies out the record of record.item; false (record untouched) when it has none.
    bool GetRecord(TreeItemRecord& record) const { return m_records.GetRecord(record); }
    // Expands (or collapses) every node with children, from the first top-level node along
    // the visible order: expanding reaches every level, collapsing only the top level.
    void ExpandAll(bool expand);
    // Nodes asked to open that have not come into view yet.
    std::size_t WaitingToOpen() const { return m_opensWhenShown.size(); }
    // Selects the node of the oldest record named name (byte-exact); none: nothing.
    void SelectItemByName(const std::string& name);
    // Drops the current picture and loads the bitmap file (program path); false when it
    // cannot be loaded, and the tree then has none.
    bool SetBackgroundBitmap(const std::string& path);
    bool HasBackgroundBitmap() const { return m_background.IsOk(); }
    // The node drawn hot, or 0.
    TreeItemHandle HotItem() const { return m_hotTrack.Hot(); }

    // The node at a point in client coordinates (the whole row counts), or 0.
    TreeItemHandle HitTestItem(const wxPoint& point);
    bool SetFont(const wxFont& font) override;
    static TreeItemHandle Handle(const wxTreeItemId& item) {
        return reinterpret_cast<TreeItemHandle>(item.GetID());
    }
    static wxTreeItemId Item(TreeItemHandle handle) { return wxTreeItemId(reinterpret_cast<void*>(handle)); }

private:
    void UseItemHeight();
    // Opens the waiting nodes from the top down to the bottom of the view, or, with a
    // target, down to the target (so that it can be brought into view where it will stay).
    void OpenWaitingNodes(const wxTreeItemId& target = wxTreeItemId());
    // Makes the leaves kept for parent until it opened.
    void MakeWaitingLeaves(const wxTreeItemId& parent);
    // The same once the current event is handled (never while painting).
    void OpenWaitingNodesLater();
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    // The next node after item in the visible order, or an invalid id.
    wxTreeItemId NextVisible(const wxTreeItemId& item) const;
    void OnEraseBackground(wxEraseEvent& event);
    void OnExpanding(wxTreeEvent& event);
    void OnExpanded(wxTreeEvent& event);
    void OnScrolled(wxScrollWinEvent& event);
    void OnMouseMotion(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnSelectionChanged(wxTreeEvent& event);
    void OnActivated(wxTreeEvent& event);
    void OnItemDeleted(wxTreeEvent& event);
    void ShowHotChange(const HotTrack::Change& change);
    // The parent of a node, 0 for a top-level node (the hidden root does not count).
    TreeItemHandle ParentOf(TreeItemHandle item) const;

    NavTreeModel m_records;
    wxBitmap m_background;
    int m_frozenByExpand = 0;
    std::unordered_set<TreeItemHandle> m_opensWhenShown;
    std::unordered_map<TreeItemHandle, std::vector<TreeItemRecord>> m_waitingLeaves;
    bool m_openingLater = false;
    HotTrack m_hotTrack;
    SingleExpand m_singleExpand;
};
