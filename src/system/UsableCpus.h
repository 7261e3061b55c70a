#pragma once
// How many CPUs this process may really use: the CPUs of its affinity mask (taskset, a
// container's cpuset), limited by the CPU time its control groups allow it (a container's
// CPU quota). The hardware's count says neither.

#include <optional>
#include <string>
#include <vector>

namespace cpus {

// At least 1.
int Usable();

// The pieces, on the text of the files they read, for tests.

// cgroup v2 "cpu.max": "max 100000" is no limit, "150000 100000" one and a half CPUs.
std::optional<double> QuotaOfCpuMax(const std::string& text);
// cgroup v1: cpu.cfs_quota_us (-1 for no limit) and cpu.cfs_period_us.
std::optional<double> QuotaOfCfs(const std::string& quota, const std::string& period);
// The folders, innermost first, whose limits apply to a process with this
// /proc/self/cgroup, under the cgroup file system mounted at root (/sys/fs/cgroup): the
// process's own group and every group above it.
std::vector<std::string> GroupFolders(const std::string& procSelfCgroup, const std::string& root);
// The workers for affinity CPUs and the tightest quota found: a part of a CPU still
// counts as one.
int Combine(int affinity, std::optional<double> quota);

} // namespace cpus
