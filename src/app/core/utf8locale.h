#pragma once

namespace app {

// Links reach the program as UTF-8 bytes on its command line, and the toolkit decodes the
// arguments with the character set of the environment's locale. Under the plain C/POSIX
// locale (no locale set, as in many sessions started without one) every Chinese character
// of a link would be lost. Such a locale gets the character type C.UTF-8 in the
// environment (LC_ALL when that is set, else LC_CTYPE); a real character set (UTF-8, GBK,
// ...) is left alone. The process's own locale is not changed. Returns true when the
// environment was changed; the toolkit reads it while the program is loaded, so the
// program then has to start again for it to count.
bool PreferUtf8ForPlainLocale();

}  // namespace app
