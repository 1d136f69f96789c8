#include "nav/searchhistory.h"

#include "sites/lwbase.h"
#include "xml/markup.h"

namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";

}  // namespace

std::vector<std::string> LoadSearchHistory(const std::string& path) {
    std::vector<std::string> keywords;
    CMarkup xml;
    xml.LoadFile(path);
    while (xml.FindChildElement("keyword")) {
        xml.EnterElement();
        keywords.push_back(xml.GetAttribute("value"));
        xml.LeaveElement();
    }
    return keywords;
}

HistoryUpdate UpdateSearchHistory(const std::string& path, const std::string& keyword) {
    CMarkup xml;
    bool loaded = xml.LoadFile(path);
    bool hasRoot = loaded && xml.FindElement("root");
    bool seenAny = false;
    while (hasRoot && xml.FindChildElement("keyword")) {
        seenAny = true;
        xml.EnterElement();
        bool stored = xml.GetAttribute("value") == keyword;
        xml.LeaveElement();
        if (stored) return HistoryUpdate::AlreadyStored;
    }

    std::string text;
    if (hasRoot) {
        // Also a root without keywords takes the new one, so the file keeps a single root.
        xml.AddChildElement("keyword");
        xml.EnterElement();
        xml.SetAttribute("value", keyword);
        text = xml.GetDocument();  // the loaded text keeps its own declaration
    } else {
        CMarkup fresh;
        fresh.AddElement("root");
        fresh.AddChildElement("keyword");
        fresh.EnterElement();
        fresh.SetAttribute("value", keyword);
        text = kDeclaration + fresh.GetDocument();
    }
    if (!WriteTextFile(path, text)) return HistoryUpdate::WriteFailed;
    return seenAny ? HistoryUpdate::Appended : HistoryUpdate::Started;
}
