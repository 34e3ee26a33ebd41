// The shop: a menu box in which the hero spends pence on health, energy,
// extra time and the five usable items, until he chooses EXIT.
#pragma once

void RunShop();
