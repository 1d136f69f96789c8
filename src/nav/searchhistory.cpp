#include "nav/searchhistory.h"

#include "sites/lwbase.h"
#include "xml/markup.h"

namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";

// The values of the keyword children of the document's first element. A file cut off
// before the root's end tag (a crash while it was written) leaves its keywords beside the
// root rather than in it: they are taken too, so one damaged write does not lose them.
std::vector<std::string> StoredKeywords(CMarkup& xml, bool wellFormed) {
    std::vector<std::string> keywords;
    xml.ResetPos();
    while (xml.FindChildElement("keyword")) {
        xml.EnterElement();
        keywords.push_back(xml.GetAttribute("value"));
        xml.LeaveElement();
    }
    if (!wellFormed) {
        xml.ResetPos();
        while (xml.FindElement("keyword")) keywords.push_back(xml.GetAttribute("value"));
    }
    return keywords;
}

std::string FreshHistory(const std::vector<std::string>& keywords) {
    CMarkup fresh;
    fresh.AddElement("root");
    for (const std::string& keyword : keywords) {
        fresh.AddChildElement("keyword");
        fresh.EnterElement();
        fresh.SetAttribute("value", keyword);
        fresh.LeaveElement();
    }
    return kDeclaration + fresh.GetDocument();
}

}  // namespace

std::vector<std::string> LoadSearchHistory(const std::string& path) {
    CMarkup xml;
    bool wellFormed = xml.LoadFile(path);
    return StoredKeywords(xml, wellFormed);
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
        // Missing or damaged: written anew, with whatever keywords the damaged file still holds.
        std::vector<std::string> keywords = StoredKeywords(xml, loaded);
        for (const std::string& stored : keywords) {
            if (stored == keyword) return HistoryUpdate::AlreadyStored;
        }
        seenAny = !keywords.empty();
        keywords.push_back(keyword);
        text = FreshHistory(keywords);
    }
    if (!WriteTextFile(path, text)) return HistoryUpdate::WriteFailed;
    return seenAny ? HistoryUpdate::Appended : HistoryUpdate::Started;
}
