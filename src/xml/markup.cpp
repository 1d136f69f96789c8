// The document object: its state, navigation and reading attributes.
#include "xml/markup.h"

#include "xml/attributescan.h"
#include "xml/markuptext.h"

CMarkup::CMarkup() {
    SetDocument();
    m_nDocFlags = 0;
}

CMarkup::~CMarkup() = default;

bool CMarkup::SetDocument(std::string_view text) {
    m_strDoc.assign(text);
    // The result text of earlier work is dropped whenever a new document is set.
    m_strResult.clear();
    return ParseDocument();
}

const std::string& CMarkup::GetDocument() const { return m_strDoc; }

const std::string& CMarkup::GetResultText() const { return m_strResult; }

bool CMarkup::IsDocumentWellFormed() const {
    // A free position of 0 means the index was never reset, so record 0 cannot be read. A
    // well-formed document needs exactly one root: a first child of record 0 that has no next
    // sibling.
    if (m_index.FreePosition() == 0 || m_index[0].Has(ElementRecord::IllFormed)) return false;
    std::uint32_t root = m_index[0].firstChild;
    return root != 0 && m_index[root].next == 0;
}

void CMarkup::SetPosition(std::uint32_t parent, std::uint32_t main, std::uint32_t child) {
    m_iPosParent = parent;
    m_iPos = main;
    m_iPosChild = child;
    // Node type 1 marks an element position. The node offset and length are reset, so any earlier
    // node position is dropped.
    m_nNodeType = main != 0 ? 1 : 0;
    m_nNodeOffset = 0;
    m_nNodeLength = 0;
}

std::string_view CMarkup::StartTag(std::uint32_t element) const {
    const ElementRecord& record = m_index[element];
    return std::string_view(m_strDoc).substr(record.start, record.startTagLength);
}

std::string_view CMarkup::NameOf(std::uint32_t element) const {
    return markup_text::ElementName(StartTag(element));
}

// The next sibling after `from` (or the first child of parent) whose name matches.
std::uint32_t CMarkup::FindSibling(std::uint32_t parent, std::uint32_t from, std::string_view name) const {
    // A from of 0 starts at the parent's first child; otherwise the search starts after from. An
    // empty name takes whichever sibling comes next.
    std::uint32_t candidate = from != 0 ? m_index[from].next : m_index[parent].firstChild;
    if (name.empty()) return candidate;
    for (; candidate != 0; candidate = m_index[candidate].next) {
        if (markup_text::NameMatches(NameOf(candidate), name)) return candidate;
    }
    return 0;
}

void CMarkup::ResetPos() { SetPosition(0, 0, 0); }

bool CMarkup::FindElement(std::string_view name) {
    std::uint32_t found = FindSibling(m_iPosParent, m_iPos, name);
    if (found == 0) return false;
    // The parent comes from the found record, and the child position is cleared, so a following
    // child search starts at the first child.
    SetPosition(m_index[found].parent, found, 0);
    return true;
}

bool CMarkup::FindChildElement(std::string_view name) {
    // With no main position, the first element of the current level is found first and becomes the
    // main position.
    if (m_iPos == 0 && !FindElement()) return false;
    std::uint32_t found = FindSibling(m_iPos, m_iPosChild, name);
    if (found == 0) return false;
    SetPosition(m_index[m_iPos].parent, m_iPos, found);
    return true;
}

bool CMarkup::EnterElement() {
    if (m_iPos == 0 || m_nNodeType != 1) return false;
    // The main element becomes the parent and the child position becomes main; a child position of
    // 0 leaves main at 0, so the next FindElement starts at the first child.
    SetPosition(m_iPos, m_iPosChild, 0);
    return true;
}

bool CMarkup::LeaveElement() {
    if (m_iPosParent == 0) return false;
    // The parent becomes main again and the element just left becomes the child position, so
    // FindChildElement goes on after it.
    SetPosition(m_index[m_iPosParent].parent, m_iPosParent, m_iPos);
    return true;
}

std::string CMarkup::GetTagName() const {
    if (m_iPos == 0 || m_nNodeType != 1) return {};
    return std::string(NameOf(m_iPos));
}

std::string CMarkup::GetAttribute(std::string_view name) const {
    if (m_iPos == 0 || m_nNodeType != 1) return {};
    std::string_view tag = StartTag(m_iPos);
    // The spans are rescanned only when the main element or the document text version changed, so
    // reading several attributes of one element scans its start tag once.
    if (m_spansElement != m_iPos || m_spansVersion != m_textVersion) {
        // Offset 1 skips the '<', and the tag name is the first token.
        ScanAllAttributes(tag, 1, m_attributeSpans);
        m_spansElement = m_iPos;
        m_spansVersion = m_textVersion;
    }
    if (name.empty()) return {};  // matches no attribute name
    for (const AttributeSpan& span : m_attributeSpans) {
        // Most names differ in their first byte: no need for the full comparison there.
        if (tag[span.nameBegin] != name[0]) continue;
        if (!markup_text::NameMatches(tag.substr(span.nameBegin, span.nameEnd - span.nameBegin), name)) continue;
        // A name followed by '=' and then the end of the tag has no value, and gives the same
        // empty result as a missing attribute.
        if (!span.hasValue) return {};
        // The first matching span answers, so a repeated attribute reads its first occurrence,
        // with its entity references decoded.
        return DecodeEntities(tag.substr(span.valueBegin, span.valueEnd - span.valueBegin));
    }
    return {};
}
