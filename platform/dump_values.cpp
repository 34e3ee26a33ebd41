/*
 * Keeps two registries keyed by name, one of integer readers and one of table readers. Each is a
 * function-local static vector made on first use, and the accessors hand both vectors to the dump
 * writer, which calls every reader.
 */
#include "platform/dump_values.h"

namespace pc {

namespace {

template <typename T>
using Named = std::vector<std::pair<std::string, std::function<T()>>>;

Named<int64_t>& Values() {
  static Named<int64_t> values;
  return values;
}

Named<std::vector<DumpRecord>>& Tables() {
  static Named<std::vector<DumpRecord>> tables;
  return tables;
}

template <typename T>
void Register(Named<T>& list, const std::string& name, std::function<T()> read) {
  // This is a linear scan. A repeated name keeps its original slot, so the dump lists names in the
  // order they were first registered.
  for (auto& [n, r] : list) {
    if (n == name) {
      r = std::move(read);
      return;
    }
  }
  list.emplace_back(name, std::move(read));
}

}  // namespace

void RegisterDumpValue(const std::string& name, std::function<int64_t()> value) {
  Register(Values(), name, std::move(value));
}

void RegisterDumpTable(const std::string& name, std::function<std::vector<DumpRecord>()> table) {
  Register(Tables(), name, std::move(table));
}

const std::vector<std::pair<std::string, std::function<int64_t()>>>& DumpValues() {
  return Values();
}

const std::vector<std::pair<std::string, std::function<std::vector<DumpRecord>()>>>& DumpTables() {
  return Tables();
}

}  // namespace pc
