/*
 * Formats one log line for a failed toolkit assertion, giving the condition, the function ("?"
 * when empty), file and line, and the optional message.
 */
#include "app/core/assertionline.h"

namespace app {

std::string AssertionLine(const std::string& file, int line, const std::string& function,
                          const std::string& condition, const std::string& message) {
    std::string text = "murvex: toolkit assertion \"" + condition + "\" failed in " +
                       (function.empty() ? std::string("?") : function) + " (" + file + ":" + std::to_string(line) + ")";
    if (!message.empty()) {
        text += ": " + message;
    }
    // One line per assertion, whatever the message holds.
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text + "\n";
}

}  // namespace app
