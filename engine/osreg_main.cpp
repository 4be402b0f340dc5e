// osreg.exe: the engine as a console program, for scripts and setup chains.
#include "engine/engine_main.h"

int main(int argc, char** argv)
{
    return RunEngineMain(argc, argv);
}
