// A machine with a private, fresh state and no host, for device tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/machine.h"
#include "platform/pc.h"

namespace pc::test {

class MachineTest : public ::testing::Test {
 protected:
  Machine machine{MachineOptions{}};
};

}  // namespace pc::test
