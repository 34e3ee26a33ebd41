#include "platform/keyboard.h"

#include "platform/machine.h"

namespace pc {

Keyboard::Keyboard(Machine& machine) : machine_(machine) {}
Keyboard::~Keyboard() = default;
void Keyboard::Push(uint8_t) {}
uint8_t Keyboard::In(uint16_t) { return 0; }
void Keyboard::Out(uint16_t, uint8_t) {}

}  // namespace pc
