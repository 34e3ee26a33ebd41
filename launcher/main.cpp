// quenbrixtaler: the program the player starts.
#include "launcher/launcher.h"
#include "platform/program.h"

int main(int argc, char** argv) { return pc::RunProgram(argc, argv, launcher::LauncherMain); }
