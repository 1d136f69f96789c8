#pragma once

class wxWebView;

// From now on, a page of browser that fails to load (server unreachable, refused, not
// found) is replaced by the program's own offline page with a retry link.
void ShowOfflinePageOnFailure(wxWebView& browser);
