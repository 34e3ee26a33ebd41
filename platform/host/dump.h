// Values a program shows in the headless host's state dump.
//
// A program registers the values an end-to-end test checks (a score, a
// position, a flag); they are read when the program ends and written under
// "values" in the dump, in the order they were registered. The callable runs
// after the program's body has returned or unwound, so it must read state
// that outlives the body (module globals).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pc {

// Registering a name again replaces its value.
void RegisterDumpValue(const std::string& name, std::function<int64_t()> value);

const std::vector<std::pair<std::string, std::function<int64_t()>>>& DumpValues();

}  // namespace pc
