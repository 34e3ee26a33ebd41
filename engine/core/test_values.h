// The level program's variables offered to the state dump of a headless run.
#pragma once

void RegisterTestValues();
