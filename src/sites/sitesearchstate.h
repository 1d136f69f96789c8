#pragma once

#include <string>

class CMarkup;

// What a search page run hands every site adapter before it searches: the shared result
// document, its file and the keyword; and the album and video counters, which the run
// hands on from one adapter to the next so that numbering goes on across the sites.
struct SiteSearchState {
    std::string m_strFile;
    std::string m_strKeyword;
    CMarkup* m_pXml = nullptr;  // not owned
    int m_nAlbumCount = 0;
    int m_nVideoCount = 0;
};
