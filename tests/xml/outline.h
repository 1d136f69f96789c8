#pragma once

#include "xml/markup.h"

#include <functional>
#include <string>

namespace murvex::test {

// Visits every element the document can reach, in document order, with the document's own
// navigation (nothing recursive): visit(depth) is called with the element as main position.
void WalkElements(CMarkup& doc, const std::function<void(int depth)>& visit);

// Every element the document can reach, in document order, as "name(depth)" joined by
// spaces, walked with the document's own navigation (nothing recursive) from the top of the
// document; leaves the position wherever the walk ends.
std::string Outline(CMarkup& doc);

// The same walk, with each element's attributes `names` appended as name=value.
std::string OutlineWithAttributes(CMarkup& doc, std::initializer_list<const char*> names);

}  // namespace murvex::test
