#pragma once

// The addresses of the four video sites, each as the site writes its own page addresses.
// Every search, list and player address of the adapters, and every site test of
// ResolvePlayAddress, starts from one of these.

// Youku: the search host, and the host of its video and playlist pages.
inline constexpr const char* kYoukuSearchPrefix = "http://so.youku.com";
inline constexpr const char* kYoukuVideoPrefix = "http://v.youku.com";

// Tudou: the search host, and the main host of album lists, playlist items and programs.
inline constexpr const char* kTudouSearchPrefix = "http://so.tudou.com";
inline constexpr const char* kTudouSitePrefix = "http://www.tudou.com";

// 56: the search host, and the main host of albums and video pages.
inline constexpr const char* k56SearchPrefix = "http://so.56.com";
inline constexpr const char* k56SitePrefix = "http://www.56.com";

// 6room: one host for searches, playlists and watch pages.
inline constexpr const char* k6roomSitePrefix = "http://6.cn";
