/*
 * Checks the proxy rules against MemorySettings: how a stored "address:port" value splits into
 * dialog fields and when it counts as a usable server. It also covers what UseProxy and UseNoProxy
 * store and pass to the apply callback, when a proxy is wanted at start and how dialog fields are
 * saved. Option stands in for the apply callback and records every server string it receives.
 */
#include "app/core/proxyrules.h"
#include "memorysettings.h"

#include <gtest/gtest.h>

namespace {

struct Option {
    std::vector<std::string> applied;
    app::ApplyProxyFn fn() {
        // The lambda captures this, so the Option must outlive the function it returns.
        return [this](const std::string& server) { applied.push_back(server); };
    }
};

// Splitting uses the first colon and ignores anything after a second one. A value with an empty
// address gives an empty port too, as ":8080" shows.
TEST(ProxyRules, SplitStoredValueForTheDialog) {
    struct Case {
        const char *value, *address, *port;
    } cases[] = {
        {"10.0.0.1:8080", "10.0.0.1", "8080"},
        {"host", "host", ""},
        {"host:80:extra", "host", "80"},
        {":8080", "", ""},
        {"", "", ""},
        {"host:", "host", ""},
    };
    for (const Case& c : cases) {
        app::ProxyFields fields = app::SplitProxyValue(c.value);
        EXPECT_EQ(fields.address, c.address) << c.value;
        EXPECT_EQ(fields.port, c.port) << c.value;
    }
}

// Only the address part decides: "h:" is usable with no port, while ":" and ":8080" are not.
TEST(ProxyRules, AValueWithoutAddressCountsAsNone) {
    EXPECT_TRUE(app::IsUsableProxyValue("h:1"));
    EXPECT_TRUE(app::IsUsableProxyValue("h:"));
    EXPECT_FALSE(app::IsUsableProxyValue(":"));
    EXPECT_FALSE(app::IsUsableProxyValue(":8080"));
    EXPECT_FALSE(app::IsUsableProxyValue(""));
}

TEST(ProxyRules, UseProxySwitchesToTheStoredServerOrAsksForOne) {
    murvex::test::MemorySettings stored;
    stored.Set("Proxy", "value", "10.0.0.1:3128");
    Option option;
    EXPECT_EQ(app::UseProxy(stored, option.fn()), app::UseProxyOutcome::Switched);
    EXPECT_EQ(option.applied, std::vector<std::string>{"10.0.0.1:3128"});
    EXPECT_EQ(stored.writes, std::vector<std::string>{"Proxy/proxy=true"});

    // Both an absent value and one without an address ask for settings, yet the "proxy" flag is
    // still written as true and nothing is applied.
    for (const char* value : {"", ":"}) {
        murvex::test::MemorySettings none;
        if (*value) {
            none.Set("Proxy", "value", value);
        }
        Option unchanged;
        EXPECT_EQ(app::UseProxy(none, unchanged.fn()), app::UseProxyOutcome::NeedsSettings);
        EXPECT_TRUE(unchanged.applied.empty());
        EXPECT_EQ(none.writes, std::vector<std::string>{"Proxy/proxy=true"});
    }
}

TEST(ProxyRules, NoProxyStoresFalseAndGoesDirect) {
    murvex::test::MemorySettings settings;
    Option option;
    app::UseNoProxy(settings, option.fn());
    // Going direct means applying an empty server string.
    EXPECT_EQ(option.applied, std::vector<std::string>{""});
    EXPECT_EQ(settings.writes, std::vector<std::string>{"Proxy/proxy=false"});
}

// "TRUE" and an empty flag both fail because the flag must equal "true" exactly, and a value
// without an address fails even with it.
TEST(ProxyRules, StartRuleNeedsAServerAndExactlyTrue) {
    struct Case {
        const char *value, *proxy;
        bool wanted;
    } cases[] = {
        {"h:1", "true", true}, {"h:1", "TRUE", false}, {"h:1", "false", false},
        {"", "true", false},   {":", "true", false},   {"h:1", "", false},
    };
    for (const Case& c : cases) {
        murvex::test::MemorySettings settings;
        settings.Set("Proxy", "value", c.value);
        settings.Set("Proxy", "proxy", c.proxy);
        EXPECT_EQ(app::ProxyWantedAtStart(settings), c.wanted) << c.value << " " << c.proxy;
    }
}

// The port text is not checked and is written as typed. Two empty fields still store a lone colon,
// which IsUsableProxyValue treats as no server.
TEST(ProxyRules, SaveWritesAddressColonPortAsTyped) {
    murvex::test::MemorySettings settings;
    app::SaveProxyFields(settings, {"proxy.lan", "any text"});
    app::SaveProxyFields(settings, {"", ""});
    EXPECT_EQ(settings.writes, (std::vector<std::string>{"Proxy/value=proxy.lan:any text",
                                                         "Proxy/value=:"}));
}

}  // namespace
