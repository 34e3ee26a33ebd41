// Values a program offers to the state dump of a headless run.
// (Placeholder until the host work lands: it keeps the registrations.)
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace pc {

// `value` is read when the dump is written, at the program's end.
void RegisterDumpValue(const std::string& name, std::function<int64_t()> value);

}  // namespace pc
