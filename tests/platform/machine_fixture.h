// A machine with a private, fresh state and no host, for device tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/machine.h"
#include "platform/pc.h"
#include "tests/support/scratch_directory.h"

namespace pc::test {

class MachineTest : public ::testing::Test {
 protected:
  Machine machine{MachineOptions{}};
};

using qbt::test::ScratchDirectory;

}  // namespace pc::test
