// Figures for the XML document: parsing a 20 MB catalogue-like text against pugixml
// parsing the same text, building result documents of 10,000 and 100,000 videos (the time
// must grow linearly), and a full read walk of the file. Prints figures; never fails.
#include "xml/markup.h"

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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

// Reads every attribute the catalogue reader reads, level by level.
std::size_t WalkCatalogue(CMarkup& doc) {
    std::size_t bytes = 0;
    doc.ResetPos();
    while (doc.FindChildElement("channel")) {
        doc.EnterElement();
        bytes += doc.GetAttribute("id").size() + doc.GetAttribute("name").size();
        while (doc.FindChildElement("album")) {
            doc.EnterElement();
            bytes += doc.GetAttribute("aid").size() + doc.GetAttribute("name").size() +
                     doc.GetAttribute("pic").size();
            while (doc.FindChildElement("video")) {
                doc.EnterElement();
                bytes += doc.GetAttribute("vid").size() + doc.GetAttribute("name").size() +
                         doc.GetAttribute("url").size() + doc.GetAttribute("pic").size();
                doc.LeaveElement();
            }
            doc.LeaveElement();
        }
        doc.LeaveElement();
    }
    return bytes;
}

std::size_t WalkCatalogue(const pugi::xml_document& doc) {
    std::size_t bytes = 0;
    for (pugi::xml_node channel : doc.child("root").children("channel")) {
        bytes +=
            std::strlen(channel.attribute("id").value()) + std::strlen(channel.attribute("name").value());
        for (pugi::xml_node album : channel.children("album")) {
            bytes += std::strlen(album.attribute("aid").value()) +
                     std::strlen(album.attribute("name").value()) +
                     std::strlen(album.attribute("pic").value());
            for (pugi::xml_node video : album.children("video")) {
                bytes += std::strlen(video.attribute("vid").value()) +
                         std::strlen(video.attribute("name").value()) +
                         std::strlen(video.attribute("url").value()) +
                         std::strlen(video.attribute("pic").value());
            }
        }
    }
    return bytes;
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

    std::filesystem::path file = std::filesystem::temp_directory_path() / "markup_bench_catalogue.xml";
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    std::size_t markupBytes = 0;
    double markupWalk = Best(3, [&] {
        CMarkup doc;
        doc.LoadFile(file.string());
        markupBytes = WalkCatalogue(doc);
    });
    std::size_t pugiBytes = 0;
    double pugiWalk = Best(3, [&] {
        pugi::xml_document doc;
        doc.load_file(file.c_str());
        pugiBytes = WalkCatalogue(doc);
    });
    std::filesystem::remove(file);
    std::printf(
        "walk:   load + read every attribute: CMarkup %.1f ms, pugixml %.1f ms, ratio %.2f (%zu/%zu bytes "
        "read)\n",
        markupWalk * 1e3, pugiWalk * 1e3, markupWalk / pugiWalk, markupBytes, pugiBytes);
    return 0;
}
