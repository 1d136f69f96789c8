/*
 * Converts between GBK and wxString, always by way of UTF-8, in both directions.
 */
#include "app/wxtext.h"

#include "platform/codepage.h"

wxString GbkToWx(const std::string& gbk) { return wxString::FromUTF8(platform::GbkToUtf8(gbk)); }

std::string WxToGbk(const wxString& text) {
    return platform::Utf8ToGbk(std::string(text.utf8_str()));
}

std::string Gbk(const char* utf8) { return platform::Utf8ToGbk(utf8); }
