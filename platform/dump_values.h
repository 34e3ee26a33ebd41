// Values a program shows in the headless host's state dump.
//
// A program registers the values an end-to-end test checks (a score, a
// position, a flag); they are read when the program ends and written under
// "values" in the dump, in the order they were registered. Tables of records
// (one record per actor, say) are written under "tables", each record an
// object of named integer fields. The callables run after the program's body
// has returned or unwound, so they must read state that outlives the body
// (module globals).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pc {

// One record of a table: its fields in the order they are written.
using DumpRecord = std::vector<std::pair<const char*, int64_t>>;

// Registering a name again replaces its value.
void RegisterDumpValue(const std::string& name, std::function<int64_t()> value);
void RegisterDumpTable(const std::string& name, std::function<std::vector<DumpRecord>()> table);

const std::vector<std::pair<std::string, std::function<int64_t()>>>& DumpValues();
const std::vector<std::pair<std::string, std::function<std::vector<DumpRecord>()>>>& DumpTables();

}  // namespace pc
