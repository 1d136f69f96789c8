#pragma once

#include <wx/webview.h>

// Every web view of the program is made the same way: the res:// pages are served, the
// process-wide proxy option is in force, the engine's own context menu is off, all views
// share one web process instead of starting one each, and built-in pages can hand web
// addresses to the desktop's browser (openoutside.h).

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
