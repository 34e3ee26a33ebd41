/*
 * Keeps one name-keyed list of integer readers in a function-local static vector. A repeated name
 * swaps its reader in place, so the list keeps the order of first registration.
 */
#include "platform/host/dump.h"

namespace pc {

namespace {
std::vector<std::pair<std::string, std::function<int64_t()>>>& Values() {
  static std::vector<std::pair<std::string, std::function<int64_t()>>> values;
  return values;
}
}  // namespace

void RegisterDumpValue(const std::string& name, std::function<int64_t()> value) {
  for (auto& [n, v] : Values()) {
    if (n == name) {
      v = std::move(value);
      return;
    }
  }
  Values().emplace_back(name, std::move(value));
}

const std::vector<std::pair<std::string, std::function<int64_t()>>>& DumpValues() {
  return Values();
}

}  // namespace pc
