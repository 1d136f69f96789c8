#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "xml/markup.h"

namespace sites {

// Every XML file the program writes starts with this line, directly followed by the
// document text.
inline constexpr const char* kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>";

// Attribute names and values in the order they are set (the order they appear in the file).
using Attributes = std::vector<std::pair<std::string, std::string>>;

// Adds a child under the main element, enters it and sets the attributes in order; the
// new element is then the main element.
void AddAndEnterChild(CMarkup& xml, std::string_view name, const Attributes& attributes);
// The same, leaving the new element again (it is then the child position).
void AddChild(CMarkup& xml, std::string_view name, const Attributes& attributes);

// Value of the named attribute in a list; "" when absent.
std::string ValueOf(const Attributes& attributes, std::string_view name);

// Writes the declaration and the document to path, creating its folders, durably: the
// last write of a search run. False on failure.
bool WriteResultFile(const std::string& path, const CMarkup& xml);
// The same for the writes while a run still adds results: they exist only so the view can
// show the growing file, so they are atomic (a reader never sees a part) but not flushed
// to disk; the run's last write makes the file durable. Inside a search run they go to the
// run's ResultFileWriter, which coalesces them.
bool WritePartialResultFile(const std::string& path, const CMarkup& xml);

}  // namespace sites
