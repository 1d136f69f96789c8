/*
 * Sends the toolkit's assertions to standard error instead of a dialog. Each one is turned into a
 * single formatted line, written out and flushed so it is not lost if the program then ends.
 */
#include "app/assertlog.h"

#include "app/core/assertionline.h"

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>

namespace {

void LogAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                  const wxString& message) {
    const std::string text = app::AssertionLine(file.utf8_string(), line, function.utf8_string(),
                                                condition.utf8_string(), message.utf8_string());
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace

void InstallAssertionLog() { wxSetAssertHandler(LogAssertion); }
