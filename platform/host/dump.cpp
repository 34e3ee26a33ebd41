#include "platform/host/dump.h"

#include <map>

namespace pc {

namespace {
std::map<std::string, std::function<int64_t()>>& Values() {
  static std::map<std::string, std::function<int64_t()>> values;
  return values;
}
}  // namespace

void RegisterDumpValue(const std::string& name, std::function<int64_t()> value) {
  Values()[name] = std::move(value);
}

}  // namespace pc
