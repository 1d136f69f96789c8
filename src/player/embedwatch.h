#pragma once

typedef struct _WebKitWebView WebKitWebView;

// A player page shows the site's embed page in a frame; whether that page arrived is seen
// only by the engine (a frame's load does not tell the page). The watch follows the load
// of the embed address of the player page the view shows and, when it fails (no answer,
// or an HTTP error status), lets the page show its message instead.
void WatchEmbedLoads(WebKitWebView* view);
