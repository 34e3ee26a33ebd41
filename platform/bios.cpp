#include "platform/bios.h"

#include "platform/machine.h"

namespace pc {

Bios::Bios(Machine& machine) : machine_(machine) {}
Bios::~Bios() = default;
void Bios::Install() {}

}  // namespace pc
