/*
 * Scans a regex pattern once, left to right, and collects the runs of plain characters outside
 * groups as required literals. Helpers skip classes and quantifiers, returning the index just past
 * them. MayMatchFrom then checks that those literals occur in order with repeated finds.
 */
#include "sites/requiredtext.h"

#include <cctype>

namespace sites {

namespace {

bool IsQuantifier(char c) { return c == '*' || c == '+' || c == '?' || c == '{'; }

// Index just past the class that starts at pattern[open] == '['.
size_t SkipClass(std::string_view pattern, size_t open) {
    size_t i = open + 1;
    if (i < pattern.size() && pattern[i] == '^') ++i;
    if (i < pattern.size() && pattern[i] == ']') ++i;  // a leading ']' is a member
    for (; i < pattern.size() && pattern[i] != ']'; ++i) {
        if (pattern[i] == '\\') ++i;
    }
    return i + 1;
}

// Index just past the quantifier that starts at pattern[at], with its lazy or possessive mark.
size_t SkipQuantifier(std::string_view pattern, size_t at) {
    size_t i = at;
    if (pattern[i] == '{') {
        while (i < pattern.size() && pattern[i] != '}') ++i;
    }
    ++i;
    if (i < pattern.size() && (pattern[i] == '?' || pattern[i] == '+')) ++i;
    return i;
}

}  // namespace

std::vector<std::string> RequiredLiterals(std::string_view pattern) {
    std::vector<std::string> literals;
    std::string run;
    auto endRun = [&] {
        if (!run.empty()) literals.push_back(run);
        run.clear();
    };
    int depth = 0;
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // A top-level alternative makes no text certain, so the whole result is empty.
        if (c == '|' && depth == 0) {
            return {};
        }
        if (c == '(' || c == ')') {
            endRun();
            depth += c == '(' ? 1 : -1;
            ++i;
            continue;
        }
        // Inside a group nothing is collected; escapes and classes are skipped whole so that their
        // '(' or ')' never change the depth.
        if (depth > 0) {
            i = c == '\\' ? i + 2 : c == '[' ? SkipClass(pattern, i) : i + 1;
            continue;
        }
        if (IsQuantifier(c)) {
            // A character it makes optional was never added; '+' keeps one required.
            endRun();
            i = SkipQuantifier(pattern, i);
            continue;
        }
        std::string literal;
        size_t next = i + 1;
        // An escape such as \d or \s stands for a class and ends the run; only a punctuation
        // escape is a literal character.
        if (c == '\\' && i + 1 < pattern.size()) {
            const unsigned char escaped = static_cast<unsigned char>(pattern[i + 1]);
            next = i + 2;
            if (!std::isalnum(escaped)) literal = static_cast<char>(escaped);  // \( \' \" ...
        } else if (c == '[') {
            next = SkipClass(pattern, i);
        } else if (c != '.' && c != '^' && c != '$' && c != '\\') {
            literal = c;
        }
        if (literal.empty()) {
            endRun();
        } else if (next < pattern.size() && IsQuantifier(pattern[next]) && pattern[next] != '+') {
            endRun();  // this character is optional or counted
        } else {
            run += literal;
        }
        i = next;
    }
    endRun();
    return literals;
}

bool MayMatchFrom(const std::string& text, size_t start, const std::vector<std::string>& literals) {
    size_t at = start;
    for (const std::string& literal : literals) {
        // Each literal is searched only after the end of the previous one, which enforces the
        // order; an empty list always passes.
        at = text.find(literal, at);
        if (at == std::string::npos) return false;
        at += literal.size();
    }
    return true;
}

}  // namespace sites
