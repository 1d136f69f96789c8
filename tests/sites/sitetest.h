#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "sites/searchrun.h"

namespace sitetest {

// A text written in UTF-8 here, as the GBK bytes the program keeps.
std::string Gbk(const char* utf8);

// Path of a file under tests/fixtures/sites/.
std::string FixturePath(const std::string& relative);
std::string FixtureBytes(const std::string& relative);

// The route files of all four sites.
std::vector<std::string> AllSiteRoutes();

// The request line the simulator records for a GET of address through the proxy.
std::string Get(const std::string& address);

// Records what a search page run shows, one line per call: "status:<text>",
// "found:<text>", "busy:1" / "busy:0" (texts in GBK).
class RecordingProgress : public ISearchProgress {
public:
    void SetStatusText(const std::string& text) override { calls.push_back("status:" + text); }
    void SetFoundText(const std::string& text) override { calls.push_back("found:" + text); }
    void SetBusy(bool busy) override { calls.push_back(busy ? "busy:1" : "busy:0"); }
    void SetFinishedText(const std::string& text) override { calls.push_back("finished:" + text); }
    std::vector<std::string> calls;
};

// Counts the times a file is written whole, as the kernel reports them (a file closed
// after writing, or renamed into place). Creates the file's folder.
class WriteCounter {
public:
    explicit WriteCounter(const std::filesystem::path& file);
    ~WriteCounter();
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;
    // Writes seen since construction.
    int Count();

private:
    int m_fd = -1;
    std::string m_name;
    int m_count = 0;
};

}  // namespace sitetest
