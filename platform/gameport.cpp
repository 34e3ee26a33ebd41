#include "platform/gameport.h"

#include "platform/machine.h"

namespace pc {

GamePort::GamePort(Machine& machine) : machine_(machine) {}
GamePort::~GamePort() = default;
uint8_t GamePort::In(uint16_t) { return 0xFF; }
void GamePort::Out(uint16_t, uint8_t) {}

}  // namespace pc
