// The status panel below the playfield.
#pragma once

void UpdatePanel();
