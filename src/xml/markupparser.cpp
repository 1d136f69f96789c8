// Building the element index from the text: one pass of ScanNode, start tags becoming
// records, end tags matched to open elements, and unclosed elements recorded as not ended.
#include "xml/markup.h"

#include "xml/tagstack.h"
#include "xml/tokencursor.h"

#include <limits>

namespace {

// A longer walk down the open elements for an end tag switches to the name index.
constexpr std::size_t kLinearSearchLevels = 32;

// Quoted and At build the pieces of parse messages: Quoted("b") + At(12) gives "'b' at offset 12".
std::string Quoted(std::string_view name) {
    std::string quoted(1, '\'');
    quoted.append(name);
    quoted += '\'';
    return quoted;
}
std::string At(std::uint32_t offset) { return " at offset " + std::to_string(offset); }

// Depth of the innermost open element that the end tag closes, or -1.
long FindOpenElement(TagStack& stack, OpenNameIndex& names, std::string_view endName) {
    // The innermost open element is tried first, since in well-formed text the end tag closes it.
    std::size_t depth = stack.Depth();
    if (depth == 0) return -1;
    if (EndTagCloses(endName, stack.Open(depth - 1).node.text)) return static_cast<long>(depth - 1);
    if (!names.Active()) {
        // Until the name index is active, only the 32 levels below the top are walked: with 100
        // open elements, depth 99 is already checked and d runs from 98 down to 68.
        std::size_t lowest = depth > kLinearSearchLevels ? depth - kLinearSearchLevels : 0;
        for (std::size_t d = depth - 1; d-- > lowest;) {
            if (EndTagCloses(endName, stack.Open(d).node.text)) return static_cast<long>(d);
        }
        // When the walk reached the bottom of the stack, no open element has that name. Otherwise
        // the name index is built from the stack once and stays active, so later calls and the
        // Opened/Closed updates in the parser go through it.
        if (lowest == 0) return -1;
        names.Activate(stack);
    }
    return names.Find(endName);
}

}  // namespace

bool CMarkup::ParseDocument() {
    // The reader's result, such as "N bytes" from LoadFile, is kept aside and later put in front
    // of the parse result, giving for example "N bytes, No root element".
    std::string loadResult = std::move(m_strResult);
    m_strResult.clear();
    // Raising the version makes any attribute spans cached for the old text stale.
    ++m_textVersion;
    SetPosition(0, 0, 0);
    m_index.Reset(m_strDoc.size() / 64 + 8);
    if (m_strDoc.empty()) {
        m_strResult = "Empty document";
    } else if (m_strDoc.size() >= std::numeric_limits<std::uint32_t>::max()) {
        m_index[0].flags |= ElementRecord::IllFormed;
        m_strResult = "Document too large";
    } else {
        TokenCursor cursor{m_strDoc};
        std::uint32_t first = ParseElements(0, cursor);
        // Record 0 stands for the whole text.
        m_index[0].length = static_cast<std::uint32_t>(m_strDoc.size());
        if (first == 0) {
            m_strResult = "No root element";
        } else {
            m_index[0].firstChild = first;
            // The first top-level element is the root; a second one is reported but stays linked
            // as its sibling.
            if (m_index[first].next != 0) m_strResult = "Root element has sibling";
        }
    }
    SetPosition(0, 0, 0);
    if (!loadResult.empty()) m_strResult = m_strResult.empty() ? loadResult : loadResult + ", " + m_strResult;
    return IsDocumentWellFormed();
}

// Keeps only the first message of a parse, the earliest problem found.
void CMarkup::SetResultOnce(std::string message) {
    if (m_strResult.empty()) m_strResult = std::move(message);
}

// Adds records for every element up to the end of the text, the top-level ones under parent, and
// returns the first record added or 0. The stack holds the open elements and current is the record
// new elements are linked under.
std::uint32_t CMarkup::ParseElements(std::uint32_t parent, TokenCursor& cursor) {
    TagStack stack;
    OpenNameIndex names;
    std::uint32_t current = parent;
    std::uint32_t first = 0;
    m_strResult.clear();
    for (;;) {
        // The token is scanned into the stack's top slot, so an element that opens keeps its token
        // (name and start) on the stack for its end tag and for messages.
        NodeToken& node = stack.Top();
        switch (ScanNode(cursor, node)) {
            case NodeToken::StartTag: {
                std::uint32_t r = m_index.Add();
                ElementRecord& record = m_index[r];
                ElementRecord& container = m_index[current];
                record.parent = current;
                record.next = 0;
                record.firstChild = 0;
                record.flags = 0;
                // A child list is circular only through prev: the first child's prev names the
                // last child, so appending needs no walk. With children 5 and 9, adding 12 sets
                // 9.next and 5.prev to 12 and 12.prev to 9.
                if (container.firstChild != 0) {
                    ElementRecord& firstSibling = m_index[container.firstChild];
                    m_index[firstSibling.prev].next = r;
                    record.prev = firstSibling.prev;
                    firstSibling.prev = r;
                } else {
                    container.firstChild = r;
                    record.prev = r;
                    record.flags = ElementRecord::FirstSibling;
                }
                // The level is the parent's level plus the number of open elements.
                record.level = m_index[parent].level + static_cast<std::uint32_t>(stack.Depth());
                record.start = node.start;
                record.startTagLength = node.length;
                if (first == 0) first = r;
                if (node.flags & NodeToken::EmptyElement) {
                    record.endTagLength = 0;
                    record.length = node.length;
                } else {
                    current = r;
                    stack.Open(stack.Depth()).element = r;
                    if (names.Active()) names.Opened(node.text, stack.Depth());
                    stack.Push();
                }
                break;
            }
            case NodeToken::EndTag: {
                std::string_view endName = cursor.Name();
                long found = FindOpenElement(stack, names, endName);
                // An end tag that closes no open element is dropped; the element it appeared in is
                // marked.
                if (found < 0) {
                    m_index[0].flags |= ElementRecord::IllFormed;
                    m_index[current].flags |= ElementRecord::ContentError;
                    if (m_strResult.empty())
                        m_strResult = "No start tag for end tag " + Quoted(endName) + At(node.start);
                    break;
                }
                std::size_t depth = static_cast<std::size_t>(found);
                std::uint32_t m = stack.Open(depth).element;
                m_index[m].length = node.start + node.length - m_index[m].start;
                m_index[m].endTagLength = node.length;
                // Elements opened inside the matched one have no end tag. In "<a><b></a>", a is at
                // depth 0 and b at 1: b is closed as not ended and a takes the end tag.
                if (depth + 1 < stack.Depth()) {
                    const NodeToken& innermost = stack.Open(stack.Depth() - 1).node;
                    if (m_strResult.empty())
                        m_strResult = "End tag " + Quoted(endName) + At(node.start + 1) +
                                      " does not match start tag " + Quoted(innermost.text) +
                                      At(innermost.start);
                    CloseNotEnded(stack, names, depth + 1, current);
                }
                if (names.Active()) names.Closed(stack.Open(depth).node.text, depth);
                // The matched element's parent, read after CloseNotEnded has relinked any inner
                // elements.
                current = m_index[m].parent;
                stack.PopTo(depth);
                break;
            }
            case NodeToken::Error:
                m_index[0].flags |= ElementRecord::IllFormed;
                m_index[current].flags |= ElementRecord::ContentError;
                SetResultOnce(node.text);
                break;
            case NodeToken::EndOfText:
                // At the end of the text every element still open is closed as not ended.
                if (stack.Depth() > 0) {
                    const NodeToken& innermost = stack.Open(stack.Depth() - 1).node;
                    if (m_strResult.empty())
                        m_strResult =
                            "Element " + Quoted(innermost.text) + At(innermost.start) + " not ended";
                    CloseNotEnded(stack, names, 0, current);
                }
                return first;
            default:
                break;
        }
    }
}

// Closes the open elements from toDepth inwards as not ended. Their children follow them
// as siblings under the element that stays open (in document order), all in one pass so
// that a deep document costs no more than its size.
void CMarkup::CloseNotEnded(TagStack& stack, OpenNameIndex& names, std::size_t toDepth,
                            std::uint32_t& current) {
    std::size_t depth = stack.Depth();
    if (toDepth >= depth) return;
    m_index[0].flags |= ElementRecord::IllFormed;
    // The container is the parent of the outermost element closed, the one that stays open (or
    // record 0).
    std::uint32_t outer = stack.Open(toDepth).element;
    std::uint32_t container = m_index[outer].parent;
    bool contentError = false;
    std::uint32_t tail = outer;
    // Each open element at depth d+1 is the last child of the one at d, so turning every closed
    // record's children into its next siblings keeps document order: with a, b, c open, the
    // container gets a, a's children ending with b, b's children ending with c, then c's children.
    for (std::size_t d = toDepth; d < depth; ++d) {
        std::uint32_t u = stack.Open(d).element;
        ElementRecord& record = m_index[u];
        contentError = contentError || record.Has(ElementRecord::ContentError);
        // A content error moves from the closed elements to the container.
        record.flags = (record.flags & ~ElementRecord::ContentError) | ElementRecord::NotEnded;
        record.endTagLength = 0;
        // A not-ended element covers only its start tag.
        record.length = record.startTagLength;
        std::uint32_t child = record.firstChild;
        record.firstChild = 0;
        if (child != 0) {
            tail = m_index[child].prev;
            record.next = child;
            m_index[child].prev = u;
            for (; child != 0; child = m_index[child].next) {
                m_index[child].parent = container;
                m_index[child].flags &= ~ElementRecord::FirstSibling;
            }
        } else {
            tail = u;
        }
    }
    if (names.Active()) {
        for (std::size_t d = depth; d-- > toDepth;) names.Closed(stack.Open(d).node.text, d);
    }
    // The first child's prev must name the new last sibling.
    m_index[m_index[container].firstChild].prev = tail;
    if (contentError) m_index[container].flags |= ElementRecord::ContentError;
    current = container;
    stack.PopTo(toDepth);
}
