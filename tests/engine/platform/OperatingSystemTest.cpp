// The desktop's description names the system and carries no dash that a device check could
// take for an Android API level.
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include "engine/platform/OperatingSystem.h"

namespace engine {
namespace {

TEST(OperatingSystem, DescribesTheSystemWithoutTheKernelsBuildSuffix) {
  utsname names{};
  ASSERT_EQ(uname(&names), 0);
  const std::string& description = OperatingSystemDescription();
  EXPECT_EQ(description.rfind(names.sysname, 0), 0u) << description;
  EXPECT_EQ(description.find('-'), std::string::npos) << description;
  EXPECT_EQ(&OperatingSystemDescription(), &description);  // read once
}

}  // namespace
}  // namespace engine
