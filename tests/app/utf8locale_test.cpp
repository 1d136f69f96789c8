// The plain locale's character type becomes UTF-8 before the toolkit reads the arguments.
#include "app/core/utf8locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

constexpr const char* kVariables[] = {"LC_ALL", "LC_CTYPE", "LANG"};

// The three locale variables as a test sets them, put back afterwards.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(kVariables[i]);
            if (value != nullptr) m_saved[i] = value;
        }
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < 3; ++i) Set(kVariables[i], m_saved[i]);
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    static std::string Get(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "<unset>";
    }

private:
    std::optional<std::string> m_saved[3];
};

TEST(PreferUtf8ForPlainLocale, GivesOnlyPlainLocalesUtf8CharacterType) {
    using Value = std::optional<std::string>;
    const Value unset;
    struct Case {
        Value all, ctype, lang;
        bool changed;
        std::string expectedAll, expectedCtype;
    } cases[] = {
        // nothing set, or C/POSIX named: the character type becomes UTF-8
        {unset, unset, unset, true, "<unset>", "C.UTF-8"},
        {unset, unset, "C", true, "<unset>", "C.UTF-8"},
        {unset, "POSIX", "C.UTF-8", true, "<unset>", "C.UTF-8"},
        // LC_ALL wins over LC_CTYPE, so it is the one replaced
        {"C", unset, "C.UTF-8", true, "C.UTF-8", "<unset>"},
        {"", unset, "C", true, "", "C.UTF-8"},
        // a locale that is not installed is the plain one too
        {unset, unset, "xx_YY.NOPE", true, "<unset>", "C.UTF-8"},
        // a UTF-8 locale is kept
        {unset, unset, "C.UTF-8", false, "<unset>", "<unset>"},
        {unset, "C.UTF-8", "C", false, "<unset>", "C.UTF-8"},
        {"C.UTF-8", "C", unset, false, "C.UTF-8", "C"},
    };
    const std::string processLocale = std::setlocale(LC_CTYPE, nullptr);
    for (const Case& c : cases) {
        LocaleEnvironment environment;
        LocaleEnvironment::Set("LC_ALL", c.all);
        LocaleEnvironment::Set("LC_CTYPE", c.ctype);
        LocaleEnvironment::Set("LANG", c.lang);
        const std::string row = LocaleEnvironment::Get("LC_ALL") + " / " + LocaleEnvironment::Get("LC_CTYPE") +
                                " / " + LocaleEnvironment::Get("LANG");
        EXPECT_EQ(app::PreferUtf8ForPlainLocale(), c.changed) << row;
        EXPECT_EQ(LocaleEnvironment::Get("LC_ALL"), c.expectedAll) << row;
        EXPECT_EQ(LocaleEnvironment::Get("LC_CTYPE"), c.expectedCtype) << row;
        EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), processLocale) << row;
    }
}

}  // namespace
