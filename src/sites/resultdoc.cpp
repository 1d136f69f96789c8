/*
 * Builds result documents with CMarkup and writes them. The final write is durable. A partial
 * write goes to this thread's ResultFileWriter when one exists for the path, and otherwise
 * straight to the file, atomic only.
 */
#include "sites/resultdoc.h"

#include "sites/lwbase.h"
#include "sites/resultfilewriter.h"

namespace sites {

void AddAndEnterChild(CMarkup& xml, std::string_view name, const Attributes& attributes) {
    xml.AddChildElement(name);
    xml.EnterElement();
    for (const auto& [attribute, value] : attributes) {
        xml.SetAttribute(attribute, value);
    }
}

void AddChild(CMarkup& xml, std::string_view name, const Attributes& attributes) {
    AddAndEnterChild(xml, name, attributes);
    xml.LeaveElement();
}

std::string ValueOf(const Attributes& attributes, std::string_view name) {
    for (const auto& [attribute, value] : attributes) {
        if (attribute == name) {
            return value;
        }
    }
    return {};
}

bool WriteResultFile(const std::string& path, const CMarkup& xml) {
    return WriteTextFile(path, kXmlDeclaration + xml.GetDocument(), platform::Durability::kDurable);
}

bool WritePartialResultFile(const std::string& path, const CMarkup& xml) {
    // Handing the document over counts as success; whether the coalesced replacement later
    // succeeds is not reported here.
    if (ResultFileWriter* writer = PartialWriterFor(path)) {
        writer->Offer(xml);
        return true;
    }
    return WriteTextFile(path, kXmlDeclaration + xml.GetDocument(), platform::Durability::kAtomicOnly);
}

}  // namespace sites
