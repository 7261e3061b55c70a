// The default number of search workers: the CPUs the process may use, from its affinity
// mask and its control groups' CPU quota, not the hardware's count.

#include "game/GameEngine.h"
#include "support/Fixture.h"
#include "system/UsableCpus.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Each text holds a quota and a period, and the result is their quotient: 150000 / 100000 gives
// 1.5 CPUs. The word max, a quota of 0, a missing period and text that is no number all mean no
// limit. The final newline is optional.
TEST(UsableCpus, ReadsTheQuotaOfCgroupVersion2) {
  const struct {
    const char* Text;
    std::optional<double> Quota;
  } cases[] = {
      {"max 100000\n", std::nullopt}, {"150000 100000\n", 1.5},      {"200000 100000", 2.0},
      {"50000 100000\n", 0.5},        {"0 100000\n", std::nullopt},  {"", std::nullopt},
      {"max", std::nullopt},          {"lots 100000", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cpus::QuotaOfCpuMax(c.Text), c.Quota) << '"' << c.Text << '"';
  }
}

// Here quota and period come as two texts. A quota of -1 means no limit, and a period of 0 must
// give nullopt, not a division by it.
TEST(UsableCpus, ReadsTheQuotaOfCgroupVersion1) {
  EXPECT_EQ(cpus::QuotaOfCfs("-1\n", "100000\n"), std::nullopt);
  EXPECT_EQ(cpus::QuotaOfCfs("300000\n", "100000\n"), 3.0);
  EXPECT_EQ(cpus::QuotaOfCfs("25000", "100000"), 0.25);
  EXPECT_EQ(cpus::QuotaOfCfs("25000", "0"), std::nullopt);
  EXPECT_EQ(cpus::QuotaOfCfs("", "100000"), std::nullopt);
}

TEST(UsableCpus, LooksAtTheGroupAndEveryGroupAboveIt) {
  using Folders = std::vector<std::string>;
  // The order runs from the group itself up to the mount, then repeats the same walk under
  // unified.
  EXPECT_EQ(cpus::GroupFolders("0::/a/b\n", "/r"),
            (Folders{"/r/a/b", "/r/a", "/r", "/r/unified/a/b", "/r/unified/a", "/r/unified"}));
  EXPECT_EQ(cpus::GroupFolders("0::/\n", "/r"), (Folders{"/r", "/r/unified"}));
  // Version 1: only the hierarchy with the cpu controller, mounted under its names or
  // under "cpu" alone.
  EXPECT_EQ(cpus::GroupFolders("4:memory:/m\n3:cpu,cpuacct:/x\n2:cpuset:/\n", "/r"),
            (Folders{"/r/cpu,cpuacct/x", "/r/cpu,cpuacct", "/r/cpu/x", "/r/cpu"}));
  EXPECT_EQ(cpus::GroupFolders("1:cpu:/\n", "/r"), (Folders{"/r/cpu"}));
  EXPECT_EQ(cpus::GroupFolders("nonsense\n", "/r"), Folders{});
}

// A fractional quota is rounded up, then capped by the affinity, with 1 as the floor: 1.5 of 8
// gives 2, 4.0 with two CPUs stays 2, and an affinity of 0 still gives 1.
TEST(UsableCpus, TheQuotaLimitsTheAffinityAndAPartCountsAsOne) {
  const struct {
    int Affinity;
    std::optional<double> Quota;
    int Workers;
  } cases[] = {
      {8, std::nullopt, 8}, {8, 1.5, 2}, {8, 0.2, 1},
      {2, 4.0, 2},          {8, 3.0, 3}, {0, std::nullopt, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cpus::Combine(c.Affinity, c.Quota), c.Workers)
        << c.Affinity << " " << c.Quota.value_or(-1);
  }
}

// A thread given fewer CPUs than the machine has: the default workers follow its mask.
TEST(UsableCpus, TheDefaultWorkersFollowTheAffinityMask) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
  std::vector<int> allowed;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &all)) {
      allowed.push_back(cpu);
    }
  }
  // Less is allowed, because a CPU quota can push the result below the size of the mask.
  EXPECT_LE(cpus::Usable(), static_cast<int>(allowed.size()));
  if (allowed.size() < 2) {
    GTEST_SKIP() << "one CPU only";
  }
  int usable = 0;
  int workers = 0;
  // Pid 0 narrows the mask of the calling thread alone, so a separate thread leaves the rest of
  // the test program as it was. If the mask cannot be set, usable stays 0 and the check for at
  // least 1 fails.
  std::thread([&] {
    cpu_set_t two;
    CPU_ZERO(&two);
    CPU_SET(allowed[0], &two);
    CPU_SET(allowed[1], &two);
    if (sched_setaffinity(0, sizeof(two), &two) != 0) {
      return;
    }
    usable = cpus::Usable();
    fixture::Game g(KindLines, 14);
    g.Form.SetLevel(4);
    g.Form.Search.Threads = 0;
    workers = g.Form.SearchWorkers();
  }).join();
  EXPECT_GE(usable, 1);
  EXPECT_LE(usable, 2);
  EXPECT_EQ(workers, usable);
}

} // namespace
