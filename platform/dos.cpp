#include "platform/dos.h"

#include "platform/machine.h"

namespace pc {

Dos::Dos(Machine& machine) : machine_(machine) {}
Dos::~Dos() = default;
void Dos::Install() {}

}  // namespace pc
