// Random bytes, GBK fragments and broken documents through parsing, navigation and edits,
// for a while (MURVEX_FUZZ_SECONDS, 60 by default); the sanitizer build reports any bad
// memory access. Each case is reproducible from the seed printed with a failure.
#include "outline.h"
#include "xml/markup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

using murvex::test::OutlineWithAttributes;

namespace {

constexpr unsigned kBaseSeed = 20261212;

class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    int Below(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

    char LeadByte() { return static_cast<char>(0x81 + Below(0x7E)); }

    // Bytes that mean something to the scanner, lead bytes, and now and then a zero byte.
    std::string MarkupNoise(int length) {
        static const std::string kPieces[] = {"<",    ">",   "/",         "=",    "\"", "'",  "!",
                                              "?",    "-",   "[",         "]",    "C",  "D",  "E",
                                              "a",    "b",   " ",         "\r\n", "&",  "#",  ";",
                                              "<!--", "-->", "<![CDATA[", "]]>",  "<?", "?>", "<!DOCTYPE a [",
                                              "</a>", "<a>"};
        std::string text;
        while (static_cast<int>(text.size()) < length) {
            int pick = Below(20);
            if (pick < 12)
                text += kPieces[Below(std::size(kPieces))];
            else if (pick < 17)
                text += LeadByte();
            else if (pick < 19)
                text += static_cast<char>(Below(256));
            else if (Below(8) == 0)
                text += '\0';
        }
        return text;
    }

    // A value of GBK characters, markup characters, and perhaps a lead byte cut from its trail.
    std::string Value() {
        std::string value;
        int length = Below(8);
        for (int i = 0; i < length; ++i) {
            switch (Below(5)) {
                case 0:
                    value += "<&>'\""[Below(5)];
                    break;
                case 1:
                    value += static_cast<char>('a' + Below(26));
                    break;
                case 2:
                    value += "&amp;";
                    break;
                default:
                    value += LeadByte();
                    value += static_cast<char>(0x40 + Below(0xBF));
                    break;
            }
        }
        if (Below(3) == 0) value += LeadByte();
        return value;
    }

    std::string Name() { return std::string(1, "abc"[Below(3)]) + (Below(2) ? "" : "x"); }

    // A well-formed document built with the class itself.
    std::string Document() {
        CMarkup doc;
        doc.AddElement("root");
        int items = Below(12);
        for (int i = 0; i < items; ++i) {
            if (Below(4) == 0 && doc.FindChildElement()) doc.EnterElement();
            doc.AddChildElement(Name());
            doc.EnterElement();
            for (int a = Below(3); a > 0; --a) doc.SetAttribute(Name(), Value());
            doc.LeaveElement();
        }
        return doc.GetDocument();
    }

    // Many open elements and then end tags that close some, far below the innermost.
    std::string Deep() {
        std::string text;
        for (int depth = 30 + Below(40); depth > 0; --depth)
            text += "<" + Name() + (Below(4) == 0 ? "=x" : "") + ">";
        for (int tags = Below(40); tags > 0; --tags)
            text += Below(3) == 0 ? MarkupNoise(Below(10)) : "</" + Name() + ">";
        return text;
    }

    // Text cut anywhere, or with a few bytes changed.
    std::string Damaged(std::string text) {
        if (text.empty()) return text;
        if (Below(2) == 0)
            return text.substr(0, static_cast<std::size_t>(Below(static_cast<int>(text.size()))));
        for (int changes = 1 + Below(4); changes > 0; --changes) {
            std::size_t at = static_cast<std::size_t>(Below(static_cast<int>(text.size())));
            text.insert(at, MarkupNoise(1 + Below(3)));
        }
        return text;
    }

private:
    std::mt19937 m_random;
};

// Navigation, reading and editing on any document; with `intact` the edits must keep the
// index and the text in agreement and every value must read back.
void Exercise(Generator& gen, CMarkup& doc, bool intact) {
    for (int step = gen.Below(30); step > 0; --step) {
        switch (gen.Below(8)) {
            case 0:
                doc.FindElement(gen.Below(2) ? gen.Name() : "");
                break;
            case 1:
                doc.FindChildElement(gen.Below(2) ? gen.Name() : "");
                break;
            case 2:
                doc.EnterElement();
                break;
            case 3:
                doc.LeaveElement();
                break;
            case 4:
                doc.GetAttribute(gen.Name());
                break;
            case 5: {
                std::string name = gen.Name();
                std::string value = gen.Value();
                if (doc.SetAttribute(name, value) && intact) {
                    ASSERT_EQ(doc.GetAttribute(name), value);
                }
                break;
            }
            case 6:
                doc.AddChildElement(gen.Name());
                break;
            default:
                doc.AddElement(gen.Name());
                break;
        }
    }
    if (intact) {
        CMarkup reparsed;
        ASSERT_EQ(reparsed.SetDocument(doc.GetDocument()), doc.IsDocumentWellFormed())
            << reparsed.GetResultText();
        ASSERT_EQ(OutlineWithAttributes(doc, {"a", "ax", "b", "bx", "c", "cx"}),
                  OutlineWithAttributes(reparsed, {"a", "ax", "b", "bx", "c", "cx"}));
    } else {
        OutlineWithAttributes(doc, {"a", "b"});
        CMarkup reparsed;
        reparsed.SetDocument(doc.GetDocument());
    }
}

double FuzzSeconds() {
    const char* setting = std::getenv("MURVEX_FUZZ_SECONDS");
    return setting != nullptr ? std::atof(setting) : 60.0;
}

TEST(MarkupFuzz, RandomTextNavigationAndEdits) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(FuzzSeconds());
    unsigned runs = 0;
    for (unsigned seed = kBaseSeed; runs == 0 || std::chrono::steady_clock::now() < until; ++seed, ++runs) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generator gen(seed);
        CMarkup doc;
        int kind = gen.Below(5);
        bool intact = kind == 0;
        std::string text = kind == 0   ? gen.Document()
                           : kind == 1 ? gen.MarkupNoise(gen.Below(400))
                           : kind == 2 ? gen.Deep()
                                       : gen.Damaged(gen.Document());
        bool wellFormed = doc.SetDocument(text);
        ASSERT_EQ(wellFormed, intact || doc.IsDocumentWellFormed()) << doc.GetResultText();
        ASSERT_NO_FATAL_FAILURE(Exercise(gen, doc, intact));

        // Entities: every value decodes to what was encoded, up to a zero byte.
        std::string value = gen.MarkupNoise(gen.Below(40));
        std::string cString = value.substr(0, value.find('\0'));
        ASSERT_EQ(CMarkup::DecodeEntities(CMarkup::EncodeEntities(value, CMarkup::MNF_ESCAPEQUOTES)),
                  cString);
        // Conversion from UTF-8 makes no zero byte that was not there.
        std::string converted = CMarkup::Utf8ToSingleByte(value);
        ASSERT_EQ(std::count(converted.begin(), converted.end(), '\0'),
                  std::count(value.begin(), value.end(), '\0'));
        CMarkup::FindDeclaredEncoding(value);
    }
    std::printf("fuzz: %u cases\n", runs);
}

}  // namespace
