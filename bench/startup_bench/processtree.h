#pragma once

#include <sys/types.h>
#include <vector>

// The process and every process below it (web processes, helpers), from /proc.
std::vector<pid_t> ProcessTree(pid_t root);

// Proportional set size of the processes, in kilobytes, from /proc/<pid>/smaps_rollup.
long TotalPssKb(const std::vector<pid_t>& pids);
