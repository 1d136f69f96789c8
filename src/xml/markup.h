#pragma once

#include "xml/attributescan.h"
#include "xml/elementindex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TokenCursor;
class TagStack;
class OpenNameIndex;

// One XML document held as a single GBK text with an index of its elements and a
// current position. Edits are spliced into the text, so the text is always the exact
// serialised document.
class CMarkup {
public:
    CMarkup();
    virtual ~CMarkup();

    // Replaces the text and parses it; true when the result is well formed.
    bool SetDocument(std::string_view text = {});
    const std::string& GetDocument() const;
    // Reads a file (a program path: GBK, backslashes allowed) and parses it. A file that
    // cannot be opened gives false and leaves the loaded document as it was.
    bool LoadFile(std::string_view path);

    // Back to the top of the document: no position.
    void ResetPos();
    // Empty name: any element.
    bool FindElement(std::string_view name = {});
    bool FindChildElement(std::string_view name = {});
    bool EnterElement();
    bool LeaveElement();

    // Name of the main element, or "" when there is none.
    std::string GetTagName() const;

    // Decoded value, or "" when there is no main element or no such attribute.
    std::string GetAttribute(std::string_view name) const;
    bool SetAttribute(std::string_view name, std::string_view value);
    bool AddElement(std::string_view name, std::string_view data = {}, int flags = 0);
    bool AddChildElement(std::string_view name, std::string_view data = {}, int flags = 0);

    bool IsDocumentWellFormed() const;
    const std::string& GetResultText() const;

    // Flags of AddElement and EncodeEntities; the program passes 0.
    enum AddFlags {
        MNF_WITHCDATA = 0x1,       // data as a CDATA section
        MNF_SPACEDEND = 0x4,       // " />" instead of "/>"
        MNF_WITHNOEND = 0x10,      // no end tag (no data allowed)
        MNF_ESCAPEQUOTES = 0x100,  // quotes in the data as references
        MNF_CHILD = 0x4000,        // add into the main element
    };

    // Text as it goes into markup: "<&>" (and with MNF_ESCAPEQUOTES the quotes) as
    // references. Ends at a zero byte; a lead byte cut from its trail byte at the end
    // becomes a character reference, so the text reads back as the same bytes.
    static std::string EncodeEntities(std::string_view text, int flags = 0);
    // The text with its references resolved; reads exactly text.size() bytes.
    static std::string DecodeEntities(std::string_view text);

    // The whole file into text, converted from UTF-8 unless it declares another encoding;
    // result gets "<size> bytes". False (text untouched, result the system's error text)
    // when the file cannot be opened or read, or is larger than kMaxFileBytes.
    // Far beyond any file of the system (a catalogue of 100 MB still loads). A larger one
    // is refused: its text, converted copy and index would take gigabytes, which Linux
    // grants and then ends the program for, at every start while the file stays.
    static constexpr std::size_t kMaxFileBytes = 256u * 1024 * 1024;
    static bool ReadTextFromFile(std::string_view path, std::string& text, std::string& result);
    // The encoding attribute of the text's leading XML declaration, or "".
    static std::string FindDeclaredEncoding(std::string_view text);
    // UTF-8 to one byte per character: U+0000 to U+00FF as that byte, anything else and
    // every invalid or overlong sequence as '?'.
    static std::string Utf8ToSingleByte(std::string_view text);

    // --- the rest of the class is private to the document implementation ---
private:
    bool ParseDocument();
    std::uint32_t ParseElements(std::uint32_t parent, TokenCursor& cursor);
    void CloseNotEnded(TagStack& stack, OpenNameIndex& names, std::size_t toDepth, std::uint32_t& current);
    void SetResultOnce(std::string message);

    void SetPosition(std::uint32_t parent, std::uint32_t main, std::uint32_t child);
    std::uint32_t FindSibling(std::uint32_t parent, std::uint32_t from, std::string_view name) const;
    std::string_view StartTag(std::uint32_t element) const;
    std::string_view NameOf(std::uint32_t element) const;

    // A new element's text (with its line end) and tag lengths.
    struct NewElement {
        std::string markup;
        std::uint32_t startTagLength = 0;
        std::uint32_t endTagLength = 0;
        std::uint32_t length = 0;
    };
    // Where a new element goes and what is spliced there.
    struct Placement {
        std::size_t offset = 0;
        std::size_t replaced = 0;
        std::string inserted;
        std::size_t start = 0;  // of the new element
        bool intoEmptyParent = false;
        std::uint32_t parentEndTagLength = 0;  // the end tag an empty parent gets
    };
    bool AddElementAt(std::string_view name, std::string_view data, int flags);
    static NewElement MakeElement(std::string_view name, std::string_view data, int flags);
    Placement PlaceElement(std::uint32_t parent, std::uint32_t after, const std::string& markup) const;
    void LinkChild(std::uint32_t parent, std::uint32_t after, std::uint32_t added);
    bool Splice(std::size_t offset, std::size_t replaced, std::string_view inserted);
    void ShiftFollowing(std::uint32_t element, long long delta);
    void ShiftSubtree(std::uint32_t top, long long delta);

    std::string m_strDoc;
    std::string m_strResult;
    ElementIndex m_index;
    std::uint32_t m_iPosParent = 0;
    std::uint32_t m_iPos = 0;
    std::uint32_t m_iPosChild = 0;
    int m_nNodeType = 0;
    std::uint32_t m_nNodeOffset = 0;
    std::uint32_t m_nNodeLength = 0;
    int m_nDocFlags = 0;

    // The attributes of one start tag, scanned once for all the GetAttribute calls a reader
    // makes on that element; valid while the text is unchanged.
    mutable std::vector<AttributeSpan> m_attributeSpans;
    mutable std::uint32_t m_spansElement = 0;  // 0: none scanned
    mutable std::uint64_t m_spansVersion = 0;
    std::uint64_t m_textVersion = 1;  // raised by every change of the text
};
