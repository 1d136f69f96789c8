#pragma once

#include <wx/webview.h>

#include <functional>
#include <string>

// Every web view of the program is made the same way: the res:// pages are served, the
// process-wide proxy option is in force, the engine's own context menu is off, and all
// views share one web process instead of starting one each.

// Before the first web view: makes the view that serves res:// and sets the engine up.
// Later calls do nothing.
void PrepareWebEngine();
// After a web view was created (PrepareWebEngine first).
void ConfigureWebView(wxWebView* view);
// Both around wxWebView::New, for the views that need no wrapper.
wxWebView* CreateProgramWebView(wxWindow* parent, wxWindowID id, const wxString& name);

// Puts the process-wide proxy option (platform::GetProxyServer) into force for every web
// view; call it after the option changes. An empty server means direct access.
void ApplyProxyToWebViews();

// Opens a web address (UTF-8, as the engine gives it) in the desktop's browser; any other
// address is dropped.
void OpenOutside(const std::string& utf8Address);
// What opens a web address (GBK) that a built-in page sends out of the program: the
// desktop's browser (platform::ShellOpen) unless replaced, e.g. by a test.
void SetOutsideOpener(std::function<void(const std::string&)> open);
