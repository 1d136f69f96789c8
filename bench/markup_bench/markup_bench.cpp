// Figures for the XML document against pugixml in the same run: on three inputs (a result
// file of 1,000 albums, a catalogue of 20 MB, and a real-world UTF-8 file, the freedesktop
// MIME database) each side loads the file and reads every attribute of every element,
// decoded; both sides' tallies are checked to agree. Also building result documents of
// 10,000 and 100,000 videos (the time must grow linearly). Prints figures; never fails.
#include "resultfiletext.h"
#include "xml/markup.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Best of `runs` timings of fn, in seconds.
double Best(int runs, const std::function<void()>& fn) {
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        fn();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

const char* const kGbkNames[] = {"\xCA\xD3\xC6\xB5", "\xB5\xE7\xD3\xB0", "\xD0\xC2\xCE\xC5\xB1\xA8\xB5\xC0",
                                 "\xD2\xF4\xC0\xD6", "\xB6\xAF\xC2\xFE"};

// A catalogue of channels, albums and videos with GBK names, as the server publishes it.
std::string Catalogue(std::size_t bytes, std::size_t& elements) {
    std::string text = "<?xml version=\"1.0\" encoding=\"gb2312\"?><root>\r\n";
    elements = 1;
    for (int c = 0; text.size() < bytes; ++c) {
        text += "<channel id=\"" + std::to_string(c) + "\" name=\"" + kGbkNames[c % 5] + "\">\r\n";
        ++elements;
        for (int a = 0; a < 20 && text.size() < bytes; ++a) {
            text += "<album aid=\"" + std::to_string(c * 100 + a) + "\" name=\"" + kGbkNames[a % 5] +
                    " &amp; " + kGbkNames[(a + 1) % 5] + "\" pic=\"http://img.example.com/a/" +
                    std::to_string(a) + ".jpg\">\r\n";
            ++elements;
            for (int v = 0; v < 10; ++v) {
                text += "<video vid=\"" + std::to_string(v * 7919 + a) + "\" name=\"" + kGbkNames[v % 5] +
                        " " + std::to_string(v) + "\" url=\"http://v.example.com/v_show/id_X" +
                        std::to_string(v) + ".html\" pic=\"http://img.example.com/" + std::to_string(v) +
                        ".jpg\" type=\"1\"/>\r\n";
                ++elements;
            }
            text += "</album>\r\n";
        }
        text += "</channel>\r\n";
    }
    text += "</root>\r\n";
    return text;
}

double BuildResultDocument(int videos) {
    return Best(5, [videos] {
        CMarkup doc;
        doc.AddElement("root");
        for (int i = 0; i < videos; ++i) {
            doc.AddChildElement("video");
            doc.EnterElement();
            doc.SetAttribute("vid", std::to_string(i));
            doc.SetAttribute("name", kGbkNames[i % 5]);
            doc.SetAttribute("url", "http://v.example.com/v_show/id_X" + std::to_string(i) + ".html");
            doc.SetAttribute("pic", "http://img.example.com/" + std::to_string(i) + ".jpg");
            doc.LeaveElement();
        }
    });
}

// Median of `runs` timings of fn, in seconds.
double Median(int runs, const std::function<void()>& fn) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        fn();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// What a walk read: elements, attributes with a value, and the bytes of those values.
struct Tally {
    std::size_t elements = 0;
    std::size_t attributes = 0;
    std::size_t bytes = 0;
};

using NamesByElement = std::map<std::string, std::vector<std::string>>;

// The attribute names each element name carries in the file (read once, outside the timing,
// so that the document class, which reads attributes by name, asks for every one).
void CollectNames(const pugi::xml_node& node, NamesByElement& names) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::vector<std::string>& known = names[child.name()];
        for (pugi::xml_attribute attribute : child.attributes()) {
            if (std::find(known.begin(), known.end(), attribute.name()) == known.end())
                known.push_back(attribute.name());
        }
        CollectNames(child, names);
    }
}

void ReadMain(CMarkup& doc, const NamesByElement& names, Tally& tally) {
    ++tally.elements;
    auto known = names.find(doc.GetTagName());
    if (known == names.end()) return;
    for (const std::string& name : known->second) {
        std::string value = doc.GetAttribute(name);
        if (!value.empty()) {
            ++tally.attributes;
            tally.bytes += value.size();
        }
    }
}

void WalkChildren(CMarkup& doc, const NamesByElement& names, Tally& tally) {
    while (doc.FindChildElement()) {
        doc.EnterElement();
        ReadMain(doc, names, tally);
        WalkChildren(doc, names, tally);
        doc.LeaveElement();
    }
}

void WalkAll(CMarkup& doc, const NamesByElement& names, Tally& tally) {
    doc.ResetPos();
    while (doc.FindElement()) {
        ReadMain(doc, names, tally);
        WalkChildren(doc, names, tally);
    }
}

void WalkAll(const pugi::xml_node& node, Tally& tally) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        ++tally.elements;
        for (pugi::xml_attribute attribute : child.attributes()) {
            std::size_t size = std::strlen(attribute.value());
            if (size != 0) {
                ++tally.attributes;
                tally.bytes += size;
            }
        }
        WalkAll(child, tally);
    }
}

// Load the file and read every attribute, decoded, on both sides; the ratio of the medians.
// sameBytes: the file is not converted on loading, so the value bytes must agree too.
void CompareLoadAndRead(const char* label, const std::string& path, bool sameBytes) {
    pugi::xml_document names;
    if (!names.load_file(path.c_str())) {
        std::printf("%-12s %s could not be read by pugixml: skipped\n", label, path.c_str());
        return;
    }
    NamesByElement known;
    CollectNames(names, known);
    Tally mine, theirs;
    const int runs = 7;
    double markupTime = Median(runs, [&] {
        CMarkup doc;
        doc.LoadFile(path);
        mine = {};
        WalkAll(doc, known, mine);
    });
    double pugiTime = Median(runs, [&] {
        pugi::xml_document doc;
        doc.load_file(path.c_str());
        theirs = {};
        WalkAll(doc, theirs);
    });
    const bool agree = mine.elements == theirs.elements && mine.attributes == theirs.attributes &&
                       (!sameBytes || mine.bytes == theirs.bytes);
    std::printf("%-12s load + every attribute: CMarkup %7.1f ms, pugixml %7.1f ms, ratio %.2f (target <= 1.0); "
                "%zu elements, %zu attributes, %s\n",
                label, markupTime * 1e3, pugiTime * 1e3, markupTime / pugiTime, theirs.elements, theirs.attributes,
                agree ? "both read the same" : "RESULTS DIFFER");
    if (!agree) {
        std::printf("             CMarkup read %zu/%zu/%zu, pugixml %zu/%zu/%zu (elements/attributes/bytes)\n",
                    mine.elements, mine.attributes, mine.bytes, theirs.elements, theirs.attributes, theirs.bytes);
    }
}

}  // namespace

int main() {
    std::size_t elements = 0;
    const std::string text = Catalogue(20u << 20, elements);
    const double megabytes = static_cast<double>(text.size()) / (1 << 20);
    std::printf("catalogue: %.1f MB, %zu elements\n", megabytes, elements);

    CMarkup markup;
    double markupParse = Best(5, [&] { markup.SetDocument(text); });
    pugi::xml_document pugi;
    double pugiParse = Best(5, [&] { pugi.load_buffer(text.data(), text.size()); });
    std::printf(
        "parse:  CMarkup %.1f ms (%.0f MB/s), pugixml %.1f ms (%.0f MB/s), ratio %.2f (target <= 1)\n",
        markupParse * 1e3, megabytes / markupParse, pugiParse * 1e3, megabytes / pugiParse,
        markupParse / pugiParse);

    double build10k = BuildResultDocument(10000);
    double build100k = BuildResultDocument(100000);
    std::printf("build:  10,000 videos %.1f ms, 100,000 videos %.1f ms, ratio %.1f (linear: about 10)\n",
                build10k * 1e3, build100k * 1e3, build100k / build10k);

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "markup_bench";
    std::filesystem::create_directories(dir);
    const std::filesystem::path resultFile = dir / "result.xml";
    const std::string results = bench::ResultFileText(1000, 10);
    std::ofstream(resultFile, std::ios::binary).write(results.data(), static_cast<std::streamsize>(results.size()));
    const std::filesystem::path catalogue = dir / "catalogue.xml";
    std::ofstream(catalogue, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    CompareLoadAndRead("result file", resultFile.string(), true);
    CompareLoadAndRead("catalogue", catalogue.string(), true);
    // UTF-8: the document class converts it to one byte per character, so only counts agree.
    CompareLoadAndRead("MIME (UTF-8)", "/usr/share/mime/packages/freedesktop.org.xml", false);
    std::filesystem::remove_all(dir);
    return 0;
}
