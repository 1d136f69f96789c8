// Edits: new values and new elements are spliced into the text and the element index is
// shifted by the change, so text and index always agree.
#include "xml/markup.h"

#include <limits>

#include "xml/attributescan.h"
#include "xml/markuptext.h"

namespace {

constexpr std::size_t kMaxDocument = std::numeric_limits<std::uint32_t>::max() - 1;
constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

bool CMarkup::Splice(std::size_t offset, std::size_t replaced, std::string_view inserted)
{
    std::size_t newLength = m_strDoc.size() - replaced + inserted.size();
    if (newLength > kMaxDocument)
        return false;
    if (newLength > m_strDoc.capacity())
        m_strDoc.reserve(newLength + newLength / 2 + 128);
    m_strDoc.replace(offset, replaced, inserted);
    return true;
}

// Adds delta to the start of every element of the subtree below top (top itself excluded),
// walking it without recursion.
void CMarkup::ShiftSubtree(std::uint32_t top, long long delta)
{
    std::uint32_t current = m_index[top].firstChild;
    while (current != 0) {
        ElementRecord& record = m_index[current];
        record.start = static_cast<std::uint32_t>(record.start + delta);
        if (record.firstChild != 0) {
            current = record.firstChild;
            continue;
        }
        while (current != top && m_index[current].next == 0)
            current = m_index[current].parent;
        current = current == top ? 0 : m_index[current].next;
    }
}

// After a change of delta bytes inside `element`: everything later in the text moves,
// everything around the change grows.
void CMarkup::ShiftFollowing(std::uint32_t element, long long delta)
{
    if (delta == 0)
        return;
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

bool CMarkup::SetAttribute(std::string_view name, std::string_view value)
{
    if (m_iPos == 0 || m_nNodeType != 1 || !markup_text::IsWritableName(name))
        return false;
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
    if (!Splice(record.start + offset, replaced, inserted))
        return false;
    long long delta = static_cast<long long>(inserted.size()) - static_cast<long long>(replaced);
    record.startTagLength = static_cast<std::uint32_t>(record.startTagLength + delta);
    record.length = static_cast<std::uint32_t>(record.length + delta);
    ShiftFollowing(m_iPos, delta);
    return true;
}

bool CMarkup::AddElement(std::string_view name, std::string_view data, int flags)
{
    return AddElementAt(name, data, flags & ~MNF_CHILD);
}

bool CMarkup::AddChildElement(std::string_view name, std::string_view data, int flags)
{
    return AddElementAt(name, data, flags | MNF_CHILD);
}

bool CMarkup::AddElementAt(std::string_view name, std::string_view data, int flags)
{
    bool child = (flags & MNF_CHILD) != 0;
    if (child && m_iPos == 0)
        return false;
    std::uint32_t parent = child ? m_iPos : m_iPosParent;
    std::uint32_t after = child ? m_iPosChild : m_iPos;
    if (((flags & MNF_WITHNOEND) && !data.empty()) || !markup_text::IsWritableName(name))
        return false;

    // The new element's markup and its tag lengths.
    std::string markup(1, '<');
    markup.append(name);
    std::uint32_t nameLength = static_cast<std::uint32_t>(name.size());
    std::uint32_t startTagLength;
    std::uint32_t endTagLength = 0;
    if (!data.empty()) {
        std::string encoded;
        if (flags & MNF_WITHCDATA) {
            encoded = "<![CDATA[";
            for (std::size_t i = 0; i < data.size();) {
                std::size_t end = data.find("]]>", i);
                encoded.append(data.substr(i, end == std::string_view::npos ? end : end - i));
                if (end == std::string_view::npos)
                    break;
                encoded += "]]]]><![CDATA[>";
                i = end + 3;
            }
            encoded += "]]>";
        } else {
            encoded = EncodeEntities(data, flags);
        }
        markup += ">" + encoded + "</" + std::string(name) + ">";
        startTagLength = nameLength + 2;
        endTagLength = nameLength + 3;
    } else if (flags & MNF_WITHNOEND) {
        markup += ">";
        startTagLength = nameLength + 2;
    } else {
        markup += (flags & MNF_SPACEDEND) ? " />" : "/>";
        startTagLength = static_cast<std::uint32_t>(markup.size());
    }
    std::uint32_t length = static_cast<std::uint32_t>(markup.size());
    markup += kLineEnd;

    // Where it goes: after `after`, at the end of the parent's content, or into an empty parent.
    const ElementRecord& container = m_index[parent];
    bool parentEmpty = parent != 0 && container.IsEmpty();
    bool parentHollow = parent != 0 && !parentEmpty && container.ContentLength() == 0;
    std::size_t offset;
    std::size_t replaced = 0;
    std::string inserted;
    std::size_t start;
    std::string_view parentName = parent != 0 ? NameOf(parent) : std::string_view();
    std::uint32_t parentEndTagLength = static_cast<std::uint32_t>(parentName.size()) + 3;
    if (parentEmpty) {
        // <p/> becomes <p>, the element, </p>: the '/' gives way to the new content. A start
        // tag without end tag gets one before its '>'.
        std::size_t close = container.ContentStart() - 1;
        bool slash = !container.Has(ElementRecord::NotEnded) && close > container.start
                     && m_strDoc[close - 1] == '/';
        offset = slash ? close - 1 : close;
        replaced = slash ? 1 : 0;
        inserted = ">" + std::string(kLineEnd) + markup + "</" + std::string(parentName);
        start = offset + 1 + kLineEnd.size();
    } else {
        offset = after != 0 ? m_index[after].End() : container.End() - container.endTagLength;
        std::size_t past = markup_text::SkipWhitespace(m_strDoc, offset);
        if (past == m_strDoc.size() || m_strDoc[past] == '<')
            offset = past;
        if (parentHollow) {
            offset = container.ContentStart();
            inserted = std::string(kLineEnd) + markup;
            start = offset + kLineEnd.size();
        } else {
            inserted = markup;
            start = offset;
        }
    }
    if (after == 0 && container.firstChild != 0)
        after = m_index[container.firstChild].prev;

    if (m_index.FreePosition() == std::numeric_limits<std::uint32_t>::max() || !Splice(offset, replaced, inserted))
        return false;
    std::uint32_t added = m_index.Add();
    ElementRecord& parentRecord = m_index[parent];
    if (parentEmpty) {
        parentRecord.startTagLength -= static_cast<std::uint32_t>(replaced);
        parentRecord.endTagLength = parentEndTagLength;
        parentRecord.flags &= ~ElementRecord::NotEnded;
    }
    ElementRecord& record = m_index[added];
    record.start = static_cast<std::uint32_t>(start);
    record.length = length;
    record.startTagLength = startTagLength;
    record.endTagLength = endTagLength;
    record.firstChild = 0;
    record.flags = (flags & MNF_WITHNOEND) ? std::uint32_t{ElementRecord::NotEnded} : 0u;
    record.level = parent == 0 ? 0 : parentRecord.level + 1;
    record.parent = parent;
    if (after != 0) {
        ElementRecord& previous = m_index[after];
        record.prev = after;
        record.next = previous.next;
        previous.next = added;
        if (record.next != 0)
            m_index[record.next].prev = added;
        else
            m_index[parentRecord.firstChild].prev = added;
    } else {
        parentRecord.firstChild = added;
        record.prev = added;
        record.next = 0;
        record.flags |= ElementRecord::FirstSibling;
    }
    ShiftFollowing(added, static_cast<long long>(inserted.size()) - static_cast<long long>(replaced));

    if (child)
        SetPosition(m_iPosParent, m_iPos, added);
    else
        SetPosition(parent, added, 0);
    return true;
}
