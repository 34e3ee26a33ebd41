#include "engine/actors/pending_interfaces.h"

// Replaced by the errand module's offer dialog: does nothing visible yet.
void OfferErrand(Actor&, const uint8_t*) {}
// Replaced by the errand module's delivery: does nothing visible yet.
void DeliverParcel(Actor&) {}
