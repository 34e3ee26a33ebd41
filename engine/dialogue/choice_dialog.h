// The errand offers' choice menus, bargaining, and the short messages that
// open over a menu or the shop.
#pragma once

#include <cstdint>

// "Take  it" / "Leave it": 1 take, 2 leave.
int16_t AskTakeOrLeave();
// "Accept" / " Bargain" / "Reject": 1 accept (the bargained extra is added to
// Money), 3 reject, also after a lost bargain.
int16_t AskAcceptBargainReject();

// Messages in box 2, over the open box 1 whose geometry they keep.
void SayNotEnoughMoney();
void SayCannotCarry();
void SayBargainFailed();
// Shows the bargain-won text, then the extra amount in three digits.
void SayBargainOk(uint16_t extra);
