/*
 * Builds the self-contained offline page: fixed styles and message, plus a retry link for a web
 * address, escaped so that it stays inside its attribute.
 */
#include "player/offlinepage.h"

#include "player/webaddress.h"

namespace {

// The address goes into an attribute value: nothing in it may end the value or start markup.
std::string AttributeText(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // All five are escaped, so the text would also be fit for a single-quoted value.
        case '\'': out += "&#39;"; break;
        default: out += c; break;
        }
    }
    return out;
}

}  // namespace

std::string OfflinePageHtml(std::string_view retryAddress) {
    std::string html =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>offline</title><style>"
        "html,body{margin:0;height:100%;background:#1b2230;color:#e8e8e8;font:13px sans-serif;}"
        "body{display:flex;align-items:center;justify-content:center;white-space:nowrap;overflow:hidden;}"
        "a{color:#ffd666;margin-left:1em;}"
        "</style></head><body><span id=\"offline\">\xE6\x97\xA0\xE6\xB3\x95\xE8\xBF\x9E\xE6\x8E\xA5"
        "\xE6\x9C\x8D\xE5\x8A\xA1\xE5\x99\xA8</span>";  // 无法连接服务器
    // Any other address leaves the page with the message alone.
    if (IsWebAddress(retryAddress)) {
        html += "<a id=\"retry\" href=\"" + AttributeText(retryAddress) + "\">\xE9\x87\x8D\xE8\xAF\x95</a>";  // 重试
    }
    html += "</body></html>";
    return html;
}
