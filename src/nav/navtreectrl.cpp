#include "nav/navtreectrl.h"

#include "platform/codepage.h"
#include "platform/paths.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/log.h>

#include <algorithm>

namespace {

// Light text over the dark background picture.
const wxColour kTextColour(245, 245, 245);
// The node under the mouse: brighter and underlined.
const wxColour kHotTextColour(255, 214, 102);
// Under the text where no picture could be loaded, so that the light text stays readable.
const wxColour kPlainBackground(48, 56, 72);

constexpr int kPointSize = 9;

constexpr long kTreeStyle = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_FULL_ROW_HIGHLIGHT | wxTR_SINGLE |
                            wxTR_HIDE_ROOT | wxBORDER_NONE;

}  // namespace

CNavTreeCtrl::CNavTreeCtrl(wxWindow* parent, wxWindowID id)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize, kTreeStyle) {
    AddRoot(wxString());
    SetForegroundColour(kTextColour);
    // The tree fills every row that is not selected with its background colour: a
    // transparent one leaves the picture of the erase step visible under the items. (Set
    // here only, not through SetBackgroundColour, so the widget's own style stays as it is.)
    m_backgroundColour = wxTransparentColour;
    // The picture is put under the items in the erase step; the tree draws its items over
    // it without filling their background.
    SetBackgroundStyle(wxBG_STYLE_ERASE);
    // The pane's 9-point text fits its 20-pixel rows.
    wxFont font = GetFont();
    font.SetPointSize(kPointSize);
    SetFont(font);
    Bind(wxEVT_ERASE_BACKGROUND, &CNavTreeCtrl::OnEraseBackground, this);
    Bind(wxEVT_TREE_ITEM_EXPANDING, &CNavTreeCtrl::OnExpanding, this);
    Bind(wxEVT_TREE_ITEM_COLLAPSING, &CNavTreeCtrl::OnExpanding, this);
    Bind(wxEVT_TREE_ITEM_EXPANDED, &CNavTreeCtrl::OnExpanded, this);
    Bind(wxEVT_TREE_ITEM_COLLAPSED, &CNavTreeCtrl::OnExpanded, this);
    Bind(wxEVT_SCROLLWIN_TOP, &CNavTreeCtrl::OnScrolled, this);
    Bind(wxEVT_SCROLLWIN_BOTTOM, &CNavTreeCtrl::OnScrolled, this);
    Bind(wxEVT_SCROLLWIN_LINEUP, &CNavTreeCtrl::OnScrolled, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &CNavTreeCtrl::OnScrolled, this);
    Bind(wxEVT_SCROLLWIN_PAGEUP, &CNavTreeCtrl::OnScrolled, this);
    Bind(wxEVT_SCROLLWIN_PAGEDOWN, &CNavTreeCtrl::OnScrolled, this);
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, &CNavTreeCtrl::OnScrolled, this);
    Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &CNavTreeCtrl::OnScrolled, this);
    Bind(wxEVT_MOTION, &CNavTreeCtrl::OnMouseMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &CNavTreeCtrl::OnMouseLeave, this);
    Bind(wxEVT_LEFT_DOWN, &CNavTreeCtrl::OnLeftDown, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &CNavTreeCtrl::OnSelectionChanged, this);
    Bind(wxEVT_TREE_ITEM_ACTIVATED, &CNavTreeCtrl::OnActivated, this);
    Bind(wxEVT_TREE_DELETE_ITEM, &CNavTreeCtrl::OnItemDeleted, this);
    Bind(wxEVT_SIZE, &CNavTreeCtrl::OnSize, this);
    Bind(wxEVT_PAINT, &CNavTreeCtrl::OnPaint, this);
}

void CNavTreeCtrl::UseItemHeight() {
    // The generic tree makes rows as high as its font needs plus 6 pixels; the pane's rows
    // are 20. An item whose text needs more still gets more when the tree measures it.
    m_lineHeight = kItemHeight;
}

bool CNavTreeCtrl::SetFont(const wxFont& font) {
    const bool changed = wxTreeCtrl::SetFont(font);
    UseItemHeight();
    return changed;
}

TreeItemHandle CNavTreeCtrl::InsertItem(TreeItemHandle parent, const std::string& text) {
    wxTreeItemId under = parent ? Item(parent) : GetRootItem();
    wxTreeItemId item = AppendItem(under, wxString::FromUTF8(platform::GbkToUtf8(text)));
    return item.IsOk() ? Handle(item) : 0;
}

bool CNavTreeCtrl::AddLeaf(TreeItemHandle parent, TreeItemRecord record) {
    if (!parent || IsExpanded(Item(parent))) {
        return INavTree::AddLeaf(parent, std::move(record));
    }
    SetItemHasChildren(Item(parent), true);  // the button shows that it opens
    m_waitingLeaves[parent].push_back(std::move(record));
    return true;
}

void CNavTreeCtrl::MakeWaitingLeaves(const wxTreeItemId& parent) {
    auto waiting = m_waitingLeaves.find(Handle(parent));
    if (waiting == m_waitingLeaves.end()) {
        return;
    }
    std::vector<TreeItemRecord> leaves = std::move(waiting->second);
    m_waitingLeaves.erase(waiting);
    for (TreeItemRecord& leaf : leaves) {
        leaf.item = InsertItem(Handle(parent), leaf.name);
        if (leaf.item) {
            m_records.AddRecord(std::move(leaf));
        }
    }
}

void CNavTreeCtrl::ExpandItem(TreeItemHandle item) {
    if (!item || IsExpanded(Item(item))) {
        return;
    }
    m_opensWhenShown.insert(item);
    if (!IsFrozen()) {
        OpenWaitingNodes();
    }
}

void CNavTreeCtrl::EndChanges() {
    // Still frozen: the nodes on screen open before anything is drawn.
    OpenWaitingNodes();
    Thaw();
}

void CNavTreeCtrl::OpenWaitingNodes(const wxTreeItemId& target) {
    if (m_opensWhenShown.empty()) {
        return;
    }
    // Rows are all one height, so the rows on screen are known without laying the tree out.
    int unitX = 0;
    int unitY = 0;
    GetScrollPixelsPerUnit(&unitX, &unitY);
    const long bottom = static_cast<long>(GetViewStart().y) * unitY + GetClientSize().y;
    const long rowsToBottom = bottom / std::max(m_lineHeight, 1) + 1;
    bool frozen = false;
    wxTreeItemIdValue cookie;
    long row = 0;
    for (wxTreeItemId item = GetFirstChild(GetRootItem(), cookie); item.IsOk() && !m_opensWhenShown.empty();
         item = NextVisible(item), ++row) {
        if (!target.IsOk() && row >= rowsToBottom) {
            break;
        }
        if (m_opensWhenShown.erase(Handle(item)) > 0 && ItemHasChildren(item)) {
            if (!frozen) {
                Freeze();  // the opened nodes show together
                frozen = true;
            }
            Expand(item);
        }
        if (item == target || (target.IsOk() && GetItemParent(target) == item)) {
            break;
        }
    }
    if (frozen) {
        Thaw();
    }
}

void CNavTreeCtrl::OpenWaitingNodesLater() {
    if (!m_opensWhenShown.empty() && !m_openingLater) {
        m_openingLater = true;
        CallAfter([this] {
            m_openingLater = false;
            OpenWaitingNodes();
        });
    }
}

void CNavTreeCtrl::OnSize(wxSizeEvent& event) {
    event.Skip();
    OpenWaitingNodesLater();
}

void CNavTreeCtrl::OnPaint(wxPaintEvent& event) {
    // Whatever moved the view (keys, a node brought into view), the nodes now on screen open.
    event.Skip();
    OpenWaitingNodesLater();
}

void CNavTreeCtrl::DeleteAllItemsAndRecords() {
    m_opensWhenShown.clear();
    m_waitingLeaves.clear();
    m_records.Clear();
    m_hotTrack.Forget(m_hotTrack.Hot());
    m_singleExpand.Forget(m_singleExpand.Previous());  // a selection does not outlive its tree
    DeleteChildren(GetRootItem());
    Scroll(0, 0);  // the next contents show from their top, and open from there
    Refresh();
    Update();
}

wxTreeItemId CNavTreeCtrl::NextVisible(const wxTreeItemId& item) const {
    if (ItemHasChildren(item) && IsExpanded(item)) {
        wxTreeItemIdValue cookie;
        return GetFirstChild(item, cookie);
    }
    for (wxTreeItemId at = item; at.IsOk() && at != GetRootItem(); at = GetItemParent(at)) {
        wxTreeItemId next = GetNextSibling(at);
        if (next.IsOk()) {
            return next;
        }
    }
    return wxTreeItemId();
}

void CNavTreeCtrl::ExpandAll(bool expand) {
    m_opensWhenShown.clear();  // the user's own choice holds from here on
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = GetFirstChild(GetRootItem(), cookie); item.IsOk(); item = NextVisible(item)) {
        if (ItemHasChildren(item)) {
            expand ? Expand(item) : Collapse(item);
        }
    }
}

void CNavTreeCtrl::SelectItemByName(const std::string& name) {
    if (TreeItemHandle item = m_records.FindItemByName(name)) {
        OpenWaitingNodes(Item(item));
        SelectItem(Item(item));
        EnsureVisible(Item(item));
    }
}

bool CNavTreeCtrl::SetBackgroundBitmap(const std::string& path) {
    m_background = wxBitmap();
    wxLogNull quiet;  // a missing picture is no error worth a message: the tree goes without
    wxBitmap loaded(wxString(platform::NativePath(path).string()), wxBITMAP_TYPE_BMP);
    if (!loaded.IsOk()) {
        return false;
    }
    m_background = loaded;
    Refresh();
    return true;
}

TreeItemHandle CNavTreeCtrl::HitTestItem(const wxPoint& point) {
    int flags = 0;
    wxTreeItemId item = HitTest(point, flags);
    return item.IsOk() && item != GetRootItem() ? Handle(item) : 0;
}

void CNavTreeCtrl::OnEraseBackground(wxEraseEvent& event) {
    wxDC* dc = event.GetDC();
    if (!dc) {
        return;
    }
    const wxSize size = GetClientSize();
    if (!m_background.IsOk()) {
        dc->SetBrush(wxBrush(kPlainBackground));
        dc->SetPen(*wxTRANSPARENT_PEN);
        dc->DrawRectangle(0, 0, size.x, size.y);
        return;
    }
    // Tiled from the control's top-left corner, whatever the scroll position.
    const int w = m_background.GetWidth();
    const int h = m_background.GetHeight();
    for (int y = 0; y < size.y; y += h) {
        for (int x = 0; x < size.x; x += w) {
            dc->DrawBitmap(m_background, x, y, false);
        }
    }
}

void CNavTreeCtrl::OnExpanding(wxTreeEvent& event) {
    // Nothing is drawn until the node has opened or closed: the new state shows at once.
    Freeze();
    if (event.GetEventType() == wxEVT_TREE_ITEM_EXPANDING) {
        MakeWaitingLeaves(event.GetItem());
    }
    ++m_frozenByExpand;
    event.Skip();
}

void CNavTreeCtrl::OnExpanded(wxTreeEvent& event) {
    m_opensWhenShown.erase(Handle(event.GetItem()));  // opened or shut by now: nothing waits
    if (m_frozenByExpand > 0) {
        --m_frozenByExpand;
        Thaw();
    }
    Refresh();
    event.Skip();
}

void CNavTreeCtrl::OnScrolled(wxScrollWinEvent& event) {
    // A scroll moves the items but not the tiles under them: draw everything again, with
    // the nodes that came into view opened.
    event.Skip();
    CallAfter([this] {
        OpenWaitingNodes();
        Refresh();
    });
}

void CNavTreeCtrl::OnMouseMotion(wxMouseEvent& event) {
    event.Skip();
    ShowHotChange(m_hotTrack.MoveOver(HitTestItem(event.GetPosition())));
}

void CNavTreeCtrl::OnMouseLeave(wxMouseEvent& event) {
    event.Skip();
    ShowHotChange(m_hotTrack.Leave());
}

void CNavTreeCtrl::ShowHotChange(const HotTrack::Change& change) {
    if (change.cold) {
        // Back to the tree's own font and colour.
        SetItemFont(Item(change.cold), wxNullFont);
        SetItemTextColour(Item(change.cold), wxNullColour);
    }
    if (change.hot) {
        SetItemFont(Item(change.hot), GetFont().Underlined());
        SetItemTextColour(Item(change.hot), kHotTextColour);
    }
}

void CNavTreeCtrl::OnLeftDown(wxMouseEvent& event) {
    m_singleExpand.PressBegins();  // before the tree selects: that selection belongs to this press
    event.Skip();
}

TreeItemHandle CNavTreeCtrl::ParentOf(TreeItemHandle item) const {
    if (Item(item) == GetRootItem()) {
        return 0;
    }
    const wxTreeItemId parent = GetItemParent(Item(item));
    return parent.IsOk() && parent != GetRootItem() ? Handle(parent) : 0;
}

void CNavTreeCtrl::OnSelectionChanged(wxTreeEvent& event) {
    event.Skip();
    // After a clear the tree selects its hidden root when it is next idle: that is no node
    // of the user's, and the root can neither open nor close.
    const wxTreeItemId chosen = event.GetItem();
    const TreeItemHandle selected = chosen.IsOk() && chosen != GetRootItem() ? Handle(chosen) : 0;
    const SingleExpand::Step step =
        m_singleExpand.Select(selected, [this](TreeItemHandle item) { return ParentOf(item); });
    for (TreeItemHandle item : step.collapse) {
        if (ItemHasChildren(Item(item)) && IsExpanded(Item(item))) {
            Collapse(Item(item));
        }
    }
    if (step.expand && ItemHasChildren(Item(step.expand)) && !IsExpanded(Item(step.expand))) {
        Expand(Item(step.expand));
        m_singleExpand.Opened(step.expand);
    }
}

void CNavTreeCtrl::OnActivated(wxTreeEvent& event) {
    // Handled here (so not toggled shut) only when the selection of this very press opened it.
    if (!m_singleExpand.KeepsOpenOnActivation(Handle(event.GetItem()))) {
        event.Skip();
    }
}

void CNavTreeCtrl::OnItemDeleted(wxTreeEvent& event) {
    event.Skip();
    const TreeItemHandle deleted = Handle(event.GetItem());
    m_hotTrack.Forget(deleted);
    m_singleExpand.Forget(deleted);
    m_opensWhenShown.erase(deleted);
    m_waitingLeaves.erase(deleted);
}
