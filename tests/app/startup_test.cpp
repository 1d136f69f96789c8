/*
 * Tests the startup steps against FakeHost, which gives fixed answers and records what it is asked
 * to do, and against MemorySettings. CheckProtocolRegistration starts "zandel" by its full path
 * and stores install/urlreg=true when the protocol key cannot be opened or the search keyword is
 * missing or empty. ClaimSingleInstance turns the instance marker and the hand-off result into an
 * outcome. ReadSkinStartup and ThemeValueFromText turn stored skin settings into a path and a
 * theme number.
 */
#include "app/core/startup.h"
#include "memorysettings.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

using app::InstanceOutcome;
using platform::MarkerState;

// Each field sets one answer the code under test will get, and each vector records, in order, the
// calls it made.
struct FakeHost : app::IStartupHost {
    bool keyOpens = true;
    MarkerState marker = MarkerState::Created;
    bool windowFound = true;
    std::vector<std::string> started;
    std::vector<std::optional<platform::HandoffRecord>> handoffs;
    std::vector<std::string> errors;

    bool CanOpenProtocolKey() override { return keyOpens; }
    void StartHidden(const std::string& path) override { started.push_back(path); }
    MarkerState CreateInstanceMarker() override { return marker; }
    bool HandOff(const std::optional<platform::HandoffRecord>& record) override {
        handoffs.push_back(record);
        return windowFound;
    }
    void ShowError(const std::string& text) override { errors.push_back(text); }
};

// The trailing slash is why the expected registrar path is this folder and "zandel" joined with no
// further separator.
const std::string kProgramDir = "/opt/murvex/";

TEST(ProtocolCheck, StartsTheRegistrarByFullPathWhenKeyMissingOrKeywordEmpty) {
    struct Case {
        bool keyOpens;
        const char* keyword;  // nullptr: not stored
        bool starts;
    } cases[] = {
        {false, "movie", true},
        {true, nullptr, true},
        {true, "", true},
        {false, nullptr, true},
        {true, "movie", false},
    };
    // Only a key that opens together with a non-empty keyword starts nothing and writes nothing.
    for (const Case& c : cases) {
        murvex::test::MemorySettings settings;
        if (c.keyword) {
            settings.Set("Search", "keyword", c.keyword);
        }
        FakeHost host;
        host.keyOpens = c.keyOpens;
        app::CheckProtocolRegistration(settings, host, kProgramDir);
        if (c.starts) {
            EXPECT_EQ(host.started, std::vector<std::string>{"/opt/murvex/zandel"});
            EXPECT_EQ(settings.writes, std::vector<std::string>{"install/urlreg=true"});
        } else {
            EXPECT_TRUE(host.started.empty());
            EXPECT_TRUE(settings.writes.empty());
        }
    }
}

TEST(SingleInstance, OutcomesOfTheMarkerAndTheHandOff) {
    FakeHost first;
    // A newly created marker means this process is the first, so nothing is handed off, whatever
    // the argument.
    EXPECT_EQ(app::ClaimSingleInstance(first, "\"vexa://x\""), InstanceOutcome::First);
    EXPECT_TRUE(first.handoffs.empty());

    FakeHost failed;
    failed.marker = MarkerState::Failed;
    // A failed marker shows one error in GBK, converted here from UTF-8 for the comparison.
    EXPECT_EQ(app::ClaimSingleInstance(failed, ""), InstanceOutcome::Failed);
    EXPECT_EQ(failed.errors,
              std::vector<std::string>{platform::Utf8ToGbk("程序出错,请退出后重启！")});

    FakeHost second;
    second.marker = MarkerState::AlreadyExisted;
    EXPECT_EQ(app::ClaimSingleInstance(second, "\"vexa://video/t/e\""),
              InstanceOutcome::HandedOver);
    ASSERT_EQ(second.handoffs.size(), 1u);
    ASSERT_TRUE(second.handoffs[0].has_value());
    EXPECT_EQ(second.handoffs[0]->tag, 1u);
    // The record carries tag 1 and the quoted argument with its terminating zero byte: 18
    // characters plus the zero give 19 bytes.
    EXPECT_EQ(second.handoffs[0]->data, std::string("\"vexa://video/t/e\"\0", 19));
}

TEST(SingleInstance, WithoutArgumentsOnlyRaisesAndWithoutWindowStartsFully) {
    FakeHost raiseOnly;
    raiseOnly.marker = MarkerState::AlreadyExisted;
    EXPECT_EQ(app::ClaimSingleInstance(raiseOnly, ""), InstanceOutcome::HandedOver);
    ASSERT_EQ(raiseOnly.handoffs.size(), 1u);
    // With no arguments the record is absent, so the running instance is only raised.
    EXPECT_FALSE(raiseOnly.handoffs[0].has_value());

    FakeHost noWindow;
    noWindow.marker = MarkerState::AlreadyExisted;
    noWindow.windowFound = false;
    // When no window takes the hand-off, the outcome tells the caller to start fully.
    EXPECT_EQ(app::ClaimSingleInstance(noWindow, "\"x\""), InstanceOutcome::NoWindowFound);
}

TEST(SkinStartup, StoredPathIsUsedAsItIsAndThemeReadsItsLeadingNumber) {
    murvex::test::MemorySettings empty;
    app::SkinStartup defaults = app::ReadSkinStartup(empty, kProgramDir);
    // The default joins the program folder with a backslash-separated tail, giving a
    // mixed-separator path.
    EXPECT_EQ(defaults.skinPath, "/opt/murvex/skins\\king\\skin.u3");
    EXPECT_FALSE(defaults.theme.has_value());

    murvex::test::MemorySettings stored;
    stored.Set("skin", "skinpath", "/nowhere/skin.u3");
    stored.Set("skin", "theme", "50.000000");
    app::SkinStartup picked = app::ReadSkinStartup(stored, kProgramDir);
    EXPECT_EQ(picked.skinPath, "/nowhere/skin.u3");
    EXPECT_EQ(picked.theme, 50.0f);
}

// Only a leading decimal number is read, with an optional minus sign, and trailing text is
// ignored. "inf", hex, a lone dot and empty text all give 0.
TEST(SkinStartup, ThemeValueFromText) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {
        {"50.000000", 50.0f}, {"200", 200.0f},  {"5.5abc", 5.5f}, {"abc", 0.0f},
        {"inf", 0.0f},        {"0x10", 0.0f},   {"-3", -3.0f},    {".", 0.0f},
        {"", 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::ThemeValueFromText(c.text), c.value) << c.text;
    }
}

}  // namespace
