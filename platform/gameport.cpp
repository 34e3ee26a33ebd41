#include "platform/gameport.h"

#include "platform/machine.h"

namespace pc {

GamePort::GamePort(Machine& machine) : machine_(machine) {}
GamePort::~GamePort() = default;
void GamePort::SetMode(GamePortMode) {}
void GamePort::SetAxis(int, double) {}
void GamePort::SetButton(int, bool) {}
uint8_t GamePort::In(uint16_t) { return 0xFF; }
void GamePort::Out(uint16_t, uint8_t) {}

}  // namespace pc
