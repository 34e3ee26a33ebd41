// The level program's variables that a headless run's state dump shows: what
// a test, a bug report or a reviewer reads of a run without looking at video
// memory.
#pragma once

void RegisterDumpValues();
