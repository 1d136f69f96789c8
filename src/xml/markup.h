#pragma once

#include <string>
#include <string_view>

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

    // Empty name: any element.
    bool FindElement(std::string_view name = {});
    bool FindChildElement(std::string_view name = {});
    bool EnterElement();
    bool LeaveElement();

    // Decoded value, or "" when there is no main element or no such attribute.
    std::string GetAttribute(std::string_view name) const;
    bool SetAttribute(std::string_view name, std::string_view value);
    bool AddElement(std::string_view name, std::string_view data = {}, int flags = 0);
    bool AddChildElement(std::string_view name, std::string_view data = {}, int flags = 0);

    bool IsDocumentWellFormed() const;
    const std::string& GetResultText() const;

    static std::string EncodeEntities(std::string_view text, int flags = 0);
    static std::string DecodeEntities(std::string_view text);

    static bool ReadTextFromFile(std::string_view path, std::string& text, std::string& result);
    static std::string FindDeclaredEncoding(std::string_view text);
    static std::string Utf8ToSingleByte(std::string_view text);

    // --- the rest of the class is private to the document implementation ---
};
