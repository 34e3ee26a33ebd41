// The entry of every program of the game: it builds the machine and its host
// from the environment, runs the program's body on it and turns the way the
// program ended into the process's exit code.
//
// Host settings come only through environment variables that start with
// QBT_ (see the README); the program's own command line stays exactly what
// the game's programs take.
#pragma once

#include <functional>

namespace pc {

// Runs `body` as a DOS program. Returns the exit code: the code given to the
// DOS terminate call, 0 when the body returns, and 0 as well when the machine
// is switched off (the window closed, an input script's "quit").
int RunProgram(int argc, char** argv, const std::function<void()>& body);

}  // namespace pc
