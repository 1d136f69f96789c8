#pragma once

#include <wx/string.h>

#include <string>

// Text crosses into widgets only here: GBK <-> UTF-8 <-> wxString. (A plain literal with
// non-ASCII bytes would silently become an empty wxString, as wx sets no C locale.)
wxString GbkToWx(const std::string& gbk);
std::string WxToGbk(const wxString& text);
// A UTF-8 literal of the program's texts as GBK.
std::string Gbk(const char* utf8);
// A UTF-8 literal straight into a widget.
inline wxString Ui(const char* utf8) { return wxString::FromUTF8(utf8); }
