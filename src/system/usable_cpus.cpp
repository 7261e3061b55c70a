// The CPUs this process may use, from its affinity mask and its control groups' quotas.

#include "system/UsableCpus.h"

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

namespace cpus {

namespace {

std::optional<std::string> ReadSmallFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<long long> Number(const std::string& text) {
  std::istringstream in(text);
  long long value = 0;
  if (!(in >> value)) {
    return std::nullopt;
  }
  return value;
}

// Only a positive pair makes a ratio: -1, version 1's "no limit", gives nullopt, and a zero period
// never reaches the division.
std::optional<double> Quota(long long quota, long long period) {
  if (quota <= 0 || period <= 0) {
    return std::nullopt;
  }
  return static_cast<double>(quota) / static_cast<double>(period);
}

int AffinityCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) {
      return count;
    }
  }
  // The mask can't be read when the kernel's is larger than cpu_set_t. The hardware count may be 0
  // when unknown, hence the floor of 1.
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

// A missing quota means no limit, so the other one stands; the result is nullopt only when both
// are missing.
std::optional<double> Tighter(std::optional<double> a, std::optional<double> b) {
  if (!a) {
    return b;
  }
  if (!b) {
    return a;
  }
  return std::min(*a, *b);
}

} // namespace

std::optional<double> QuotaOfCpuMax(const std::string& text) {
  std::istringstream in(text);
  std::string quota;
  long long period = 0;
  // Both fields must be present, and "max" is caught as a word before Number could fail on it.
  if (!(in >> quota >> period) || quota == "max") {
    return std::nullopt;
  }
  const auto value = Number(quota);
  return value ? Quota(*value, period) : std::nullopt;
}

std::optional<double> QuotaOfCfs(const std::string& quota, const std::string& period) {
  const auto q = Number(quota);
  const auto p = Number(period);
  return q && p ? Quota(*q, *p) : std::nullopt;
}

std::vector<std::string> GroupFolders(const std::string& procSelfCgroup, const std::string& root) {
  std::vector<std::string> folders;
  std::istringstream lines(procSelfCgroup);
  std::string line;
  while (std::getline(lines, line)) {
    // "hierarchy:controllers:path"; v2 has the hierarchy 0 and no controllers.
    const auto first = line.find(':');
    // A line without two colons is skipped. The path is all that follows the second, so colons
    // inside a group's name survive.
    const auto second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos) {
      continue;
    }
    const std::string controllers = line.substr(first + 1, second - first - 1);
    std::string path = line.substr(second + 1);
    std::vector<std::string> mounts;
    if (controllers.empty()) {
      // Mounted alone, or beside the version 1 hierarchies as "unified".
      mounts.push_back(root);
      mounts.push_back(root + "/unified");
    } else {
      std::istringstream names(controllers);
      std::string name;
      bool cpu = false;
      while (std::getline(names, name, ',')) {
        // Whole names are compared, so "cpuset" and "cpuacct" do not pass for "cpu".
        cpu = cpu || name == "cpu";
      }
      if (!cpu) {
        continue;
      }
      mounts.push_back(root + "/" + controllers);
      // For "cpu,cpuacct" both root/cpu,cpuacct and root/cpu are listed; a folder that isn't there
      // costs nothing, as Usable skips files it can't open.
      if (controllers != "cpu") {
        mounts.push_back(root + "/cpu");
      }
    }
    for (const std::string& mount : mounts) {
      // The group itself, then each one above it up to the mount's own root.
      std::string at = path;
      // "/a/b" yields mount/a/b, mount/a and then mount itself. Each pass drops the last
      // component, so the walk always reaches the exit below.
      while (true) {
        while (at.size() > 1 && at.back() == '/') {
          at.pop_back();
        }
        folders.push_back(at == "/" || at.empty() ? mount : mount + at);
        if (at == "/" || at.empty()) {
          break;
        }
        const auto slash = at.rfind('/');
        // "/a" has its slash at 0 and becomes "/", not an empty string; a name without a slash
        // also goes straight to the root.
        at = slash == 0 || slash == std::string::npos ? "/" : at.substr(0, slash);
      }
    }
  }
  return folders;
}

int Combine(int affinity, std::optional<double> quota) {
  int count = std::max(1, affinity);
  if (quota) {
    // A quota of 1.5 gives 2 workers and 0.2 gives 1. The small subtraction keeps a rounding
    // excess, such as 2.0000000001, from becoming 3. The quota can only lower the affinity count.
    count = std::min(count, std::max(1, static_cast<int>(std::ceil(*quota - 1e-9))));
  }
  return count;
}

// Folds the limits of every listed folder into the tightest one, since a group above may allow
// less than the process's own. Files that can't be read add no limit, so without control groups
// the affinity count decides alone.
int Usable() {
  std::optional<double> quota;
  if (const auto groups = ReadSmallFile("/proc/self/cgroup")) {
    for (const std::string& folder : GroupFolders(*groups, "/sys/fs/cgroup")) {
      if (const auto max = ReadSmallFile(folder + "/cpu.max")) {
        quota = Tighter(quota, QuotaOfCpuMax(*max));
      }
      const auto cfsQuota = ReadSmallFile(folder + "/cpu.cfs_quota_us");
      const auto cfsPeriod = ReadSmallFile(folder + "/cpu.cfs_period_us");
      if (cfsQuota && cfsPeriod) {
        quota = Tighter(quota, QuotaOfCfs(*cfsQuota, *cfsPeriod));
      }
    }
  }
  return Combine(AffinityCpus(), quota);
}

} // namespace cpus
