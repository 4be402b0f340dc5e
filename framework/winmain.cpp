/*
 * Starts the program, restricting the library search before KvWinMain can load anything.
 */
#include "framework/app.h"
#include "framework/system_library.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    RestrictLibrarySearch();
    return KvWinMain(instance);
}
