/*
 * Finds a process and all its descendants, and sums their memory. ProcessTree reads the parent of
 * every numeric /proc entry into a parent-to-children map. It then walks that map breadth-first
 * from root. TotalPssKb reads the Pss line of each process's smaps_rollup.
 */
#include "processtree.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

std::vector<pid_t> ProcessTree(pid_t root) {
    std::multimap<pid_t, pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::string name = entry.path().filename().string();
        // Skips non-process entries such as "self".
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // "pid (comm) state ppid ...": comm may hold spaces, so read after the last ')'.
        std::size_t close = line.rfind(')');
        // A process that ended between listing and reading gives an empty line and is skipped.
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream rest(line.substr(close + 1));
        std::string state;
        pid_t parent = 0;
        rest >> state >> parent;
        children.emplace(parent, static_cast<pid_t>(std::stol(name)));
    }
    std::vector<pid_t> tree{root};
    // The vector grows while being walked: root first, then its children, then theirs. Root is
    // included even if it no longer exists.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        auto [begin, end] = children.equal_range(tree[i]);
        for (auto it = begin; it != end; ++it) {
            tree.push_back(it->second);
        }
    }
    return tree;
}

long TotalPssKb(const std::vector<pid_t>& pids) {
    long total = 0;
    for (pid_t pid : pids) {
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        std::string key;
        long value = 0;
        std::string unit;
        // A process that has ended or whose file cannot be read adds 0.
        while (rollup >> key) {
            if (key == "Pss:") {
                rollup >> value >> unit;
                total += value;
                break;
            }
            // Skips the rest of a line that is not Pss.
            rollup.ignore(4096, '\n');
        }
    }
    return total;
}
