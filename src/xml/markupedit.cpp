// Edits: new values and new elements are spliced into the text and the element index is
// shifted by the change, so text and index always agree.
#include "xml/markup.h"

#include "xml/attributescan.h"
#include "xml/markuptext.h"

#include <limits>

namespace {

constexpr std::size_t kMaxDocument = std::numeric_limits<std::uint32_t>::max() - 1;
constexpr std::string_view kLineEnd = "\r\n";

// Data as CDATA sections: a "]]>" inside it closes one section and opens the next.
std::string CDataSection(std::string_view data) {
    std::string section = "<![CDATA[";
    for (std::size_t i = 0;;) {
        std::size_t end = data.find("]]>", i);
        if (end == std::string_view::npos) {
            section.append(data.substr(i));
            break;
        }
        section.append(data.substr(i, end - i)).append("]]]]><![CDATA[>");
        i = end + 3;
    }
    return section + "]]>";
}

}  // namespace

bool CMarkup::Splice(std::size_t offset, std::size_t replaced, std::string_view inserted) {
    std::size_t newLength = m_strDoc.size() - replaced + inserted.size();
    if (newLength > kMaxDocument) return false;
    if (newLength > m_strDoc.capacity()) m_strDoc.reserve(newLength + newLength / 2 + 128);
    m_strDoc.replace(offset, replaced, inserted);
    ++m_textVersion;
    return true;
}

// Adds delta to the start of every element of the subtree below top (top itself excluded),
// walking it without recursion.
void CMarkup::ShiftSubtree(std::uint32_t top, long long delta) {
    std::uint32_t current = m_index[top].firstChild;
    while (current != 0) {
        ElementRecord& record = m_index[current];
        record.start = static_cast<std::uint32_t>(record.start + delta);
        if (record.firstChild != 0) {
            current = record.firstChild;
            continue;
        }
        while (current != top && m_index[current].next == 0) current = m_index[current].parent;
        current = current == top ? 0 : m_index[current].next;
    }
}

// After a change of delta bytes inside `element`: everything later in the text moves,
// everything around the change grows.
void CMarkup::ShiftFollowing(std::uint32_t element, long long delta) {
    if (delta == 0) return;
    ShiftSubtree(element, delta);
    std::uint32_t current = element;
    while (current != 0) {
        for (std::uint32_t sibling = m_index[current].next; sibling != 0; sibling = m_index[sibling].next) {
            m_index[sibling].start = static_cast<std::uint32_t>(m_index[sibling].start + delta);
            ShiftSubtree(sibling, delta);
        }
        current = m_index[current].parent;
        if (current != 0)
            m_index[current].length = static_cast<std::uint32_t>(m_index[current].length + delta);
    }
    m_index[0].length = static_cast<std::uint32_t>(m_index[0].length + delta);
}

bool CMarkup::SetAttribute(std::string_view name, std::string_view value) {
    if (m_iPos == 0 || m_nNodeType != 1 || !markup_text::IsWritableName(name)) return false;
    ElementRecord& record = m_index[m_iPos];
    std::string_view tag = StartTag(m_iPos);
    AttributeScan scan = ScanAttribute(tag, 1, name);
    std::string quoted = EncodeEntities(value, MNF_ESCAPEQUOTES);
    quoted.insert(quoted.begin(), '"');
    quoted += '"';

    // Never past the tag's closing '>' (or "/>"): a tag the scan reads differently from the
    // parser must still keep its end.
    std::size_t close = tag.size() - 1;
    if (record.IsEmpty() && !record.Has(ElementRecord::NotEnded) && close > 0 && tag[close - 1] == '/')
        --close;

    std::size_t offset;
    std::size_t replaced = 0;
    std::string inserted;
    if (scan.found && scan.valueless) {
        offset = scan.valueEnd;  // <a b> becomes <a b="x">
        inserted = "=" + quoted;
    } else if (scan.found) {
        offset = std::min(scan.replaceBegin, close);
        replaced = std::min(scan.replaceEnd, close) - offset;
        inserted = std::move(quoted);
    } else {
        offset = std::min(scan.insertAt, close);
        inserted.append(" ").append(name).append("=").append(quoted);
    }
    if (!Splice(record.start + offset, replaced, inserted)) return false;
    long long delta = static_cast<long long>(inserted.size()) - static_cast<long long>(replaced);
    record.startTagLength = static_cast<std::uint32_t>(record.startTagLength + delta);
    record.length = static_cast<std::uint32_t>(record.length + delta);
    ShiftFollowing(m_iPos, delta);
    return true;
}

bool CMarkup::AddElement(std::string_view name, std::string_view data, int flags) {
    return AddElementAt(name, data, flags & ~MNF_CHILD);
}

bool CMarkup::AddChildElement(std::string_view name, std::string_view data, int flags) {
    return AddElementAt(name, data, flags | MNF_CHILD);
}

bool CMarkup::AddElementAt(std::string_view name, std::string_view data, int flags) {
    bool child = (flags & MNF_CHILD) != 0;
    if (child && m_iPos == 0) return false;
    if (((flags & MNF_WITHNOEND) && !data.empty()) || !markup_text::IsWritableName(name)) return false;
    std::uint32_t parent = child ? m_iPos : m_iPosParent;
    std::uint32_t after = child ? m_iPosChild : m_iPos;
    NewElement element = MakeElement(name, data, flags);
    Placement place = PlaceElement(parent, after, element.markup);
    if (after == 0 && m_index[parent].firstChild != 0)
        after = m_index[m_index[parent].firstChild].prev;  // new elements go last

    if (m_index.FreePosition() == std::numeric_limits<std::uint32_t>::max() ||
        !Splice(place.offset, place.replaced, place.inserted))
        return false;
    std::uint32_t added = m_index.Add();
    ElementRecord& container = m_index[parent];
    if (place.intoEmptyParent) {
        container.startTagLength -= static_cast<std::uint32_t>(place.replaced);
        container.endTagLength = place.parentEndTagLength;
        container.flags &= ~ElementRecord::NotEnded;
    }
    ElementRecord& record = m_index[added];
    record.start = static_cast<std::uint32_t>(place.start);
    record.length = element.length;
    record.startTagLength = element.startTagLength;
    record.endTagLength = element.endTagLength;
    record.firstChild = 0;
    record.flags = (flags & MNF_WITHNOEND) ? std::uint32_t{ElementRecord::NotEnded} : 0u;
    record.level = parent == 0 ? 0 : container.level + 1;
    LinkChild(parent, after, added);
    ShiftFollowing(added,
                   static_cast<long long>(place.inserted.size()) - static_cast<long long>(place.replaced));

    if (child)
        SetPosition(m_iPosParent, m_iPos, added);
    else
        SetPosition(parent, added, 0);
    return true;
}

CMarkup::NewElement CMarkup::MakeElement(std::string_view name, std::string_view data, int flags) {
    NewElement element;
    std::uint32_t nameLength = static_cast<std::uint32_t>(name.size());
    element.markup = "<";
    element.markup.append(name);
    if (!data.empty()) {
        element.markup += ">";
        element.markup += (flags & MNF_WITHCDATA) ? CDataSection(data) : EncodeEntities(data, flags);
        element.markup.append("</").append(name).append(">");
        element.startTagLength = nameLength + 2;
        element.endTagLength = nameLength + 3;
    } else if (flags & MNF_WITHNOEND) {
        element.markup += ">";
        element.startTagLength = nameLength + 2;
    } else {
        element.markup += (flags & MNF_SPACEDEND) ? " />" : "/>";
        element.startTagLength = static_cast<std::uint32_t>(element.markup.size());
    }
    element.length = static_cast<std::uint32_t>(element.markup.size());
    element.markup += kLineEnd;
    return element;
}

// Where the markup goes: after `after`, at the end of the parent's content, or into a
// parent that has no content yet; each on a line of its own.
CMarkup::Placement CMarkup::PlaceElement(std::uint32_t parent, std::uint32_t after,
                                         const std::string& markup) const {
    const ElementRecord& container = m_index[parent];
    Placement place;
    if (parent != 0 && container.IsEmpty()) {
        // <p/> becomes <p>, the element, </p>: the '/' gives way to the new content. A start
        // tag without end tag gets one before its '>'.
        std::string_view parentName = NameOf(parent);
        std::size_t close = container.ContentStart() - 1;
        bool slash =
            !container.Has(ElementRecord::NotEnded) && close > container.start && m_strDoc[close - 1] == '/';
        place.intoEmptyParent = true;
        place.parentEndTagLength = static_cast<std::uint32_t>(parentName.size()) + 3;
        place.offset = slash ? close - 1 : close;
        place.replaced = slash ? 1 : 0;
        place.inserted.append(">").append(kLineEnd).append(markup).append("</").append(parentName);
        place.start = place.offset + 1 + kLineEnd.size();
    } else if (parent != 0 && container.ContentLength() == 0) {
        place.offset = container.ContentStart();  // <p></p>
        place.inserted.append(kLineEnd).append(markup);
        place.start = place.offset + kLineEnd.size();
    } else {
        place.offset = after != 0 ? m_index[after].End() : container.End() - container.endTagLength;
        // After the line break that follows the previous element, unless text comes first.
        std::size_t past = markup_text::SkipWhitespace(m_strDoc, place.offset);
        if (past == m_strDoc.size() || m_strDoc[past] == '<') place.offset = past;
        place.inserted = markup;
        place.start = place.offset;
    }
    return place;
}

// Links a new record into the parent's children after `after` (first when 0).
void CMarkup::LinkChild(std::uint32_t parent, std::uint32_t after, std::uint32_t added) {
    ElementRecord& record = m_index[added];
    ElementRecord& container = m_index[parent];
    record.parent = parent;
    if (after == 0) {
        container.firstChild = added;
        record.prev = added;
        record.next = 0;
        record.flags |= ElementRecord::FirstSibling;
        return;
    }
    ElementRecord& previous = m_index[after];
    record.prev = after;
    record.next = previous.next;
    previous.next = added;
    if (record.next != 0)
        m_index[record.next].prev = added;
    else
        m_index[container.firstChild].prev = added;
}
