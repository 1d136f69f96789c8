#include "app/core/utf8locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace app {
namespace {

constexpr const char* kUtf8Locale = "C.UTF-8";
constexpr const char* kAsciiCodeset = "ANSI_X3.4-1968";  // what the C/POSIX locale reports

// The character set of the locale `name` ("" = the one the environment names), or nothing
// when that locale is not installed. The process's locale is restored afterwards.
std::string CodesetOf(const char* name) {
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    std::string codeset;
    if (std::setlocale(LC_CTYPE, name) != nullptr) {
        codeset = nl_langinfo(CODESET);
    }
    std::setlocale(LC_CTYPE, saved.c_str());
    return codeset;
}

}  // namespace

bool PreferUtf8ForPlainLocale() {
    // A locale that is named but not installed falls back to the plain one as well.
    const std::string codeset = CodesetOf("");
    if (!codeset.empty() && codeset != kAsciiCodeset) {
        return false;
    }
    if (CodesetOf(kUtf8Locale) != "UTF-8") {
        return false;
    }
    const char* all = std::getenv("LC_ALL");
    return ::setenv(all != nullptr && all[0] != '\0' ? "LC_ALL" : "LC_CTYPE", kUtf8Locale, 1) == 0;
}

}  // namespace app
