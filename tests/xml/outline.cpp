/*
 * Builds a flat text outline of a CMarkup document by moving the document's own position step by
 * step, with no recursion. WalkElements tracks depth and calls back at each element it reaches,
 * and OutlineWithAttributes appends each element's tag, depth and the requested non-empty
 * attributes.
 */
#include "outline.h"

namespace murvex::test {

void WalkElements(CMarkup& doc, const std::function<void(int depth)>& emit) {
    int depth = 0;
    doc.ResetPos();
    if (!doc.FindElement()) return;
    emit(depth);
    // A child is tried first and raises depth. Otherwise the walk looks for the next sibling,
    // leaving one level for each failed search, and stops once LeaveElement fails.
    for (;;) {
        if (doc.FindChildElement()) {
            doc.EnterElement();
            emit(++depth);
            continue;
        }
        while (!doc.FindElement()) {
            if (!doc.LeaveElement()) return;
            --depth;
        }
        emit(depth);
    }
}

std::string Outline(CMarkup& doc) { return OutlineWithAttributes(doc, {}); }

std::string OutlineWithAttributes(CMarkup& doc, std::initializer_list<const char*> names) {
    std::string outline;
    WalkElements(doc, [&](int depth) {
        if (!outline.empty()) outline += ' ';
        outline += doc.GetTagName() + "(" + std::to_string(depth) + ")";
        for (const char* name : names) {
            std::string value = doc.GetAttribute(name);
            // An empty attribute value is skipped, so it looks the same as a missing attribute.
            if (!value.empty()) outline += std::string(",") + name + "=" + value;
        }
    });
    return outline;
}

}  // namespace murvex::test
