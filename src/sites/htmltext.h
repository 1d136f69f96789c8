#pragma once

#include <string>

namespace sites {

// A title as a site's page writes it, with its character references decoded once: &amp;
// &lt; &gt; &quot; &apos; &#39; &nbsp; and numeric ones (&#233; &#x4E2D;). Text is GBK in
// and out. A reference that is not complete (no ';'), names no character (&#0;, a
// surrogate, past U+10FFFF, a control character) or names one GBK cannot hold stays as
// written, so nothing of the title is lost.
std::string DecodeHtmlEntities(const std::string& text);

}  // namespace sites
