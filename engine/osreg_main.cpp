// osreg.exe: the engine as a console program, for scripts and setup chains.
#include "engine/engine_main.h"
#include "framework/system_library.h"

int main(int argc, char** argv)
{
    RestrictLibrarySearch();
    return RunEngineMain(argc, argv);
}
