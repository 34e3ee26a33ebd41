#include "platform/vga.h"

#include "platform/machine.h"

namespace pc {

Vga::Vga(Machine& machine, SharedState& state) : machine_(machine), state_(state) {
  machine.MapPorts(0x3C0, 0x3DF, this);
}
Vga::~Vga() = default;

void Vga::SetStartState() {}
void Vga::Int10(Regs&) {}
uint8_t Vga::Read(uint16_t offset) { return state_.planes[0][offset]; }
void Vga::Write(uint16_t offset, uint8_t value) { state_.planes[0][offset] = value; }
uint8_t Vga::In(uint16_t) { return 0xFF; }
void Vga::Out(uint16_t, uint8_t) {}

}  // namespace pc
