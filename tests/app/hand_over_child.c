/* Stands in for Korvel64.exe in the hand-over tests: notes, beside itself,
   the command line and current folder it was started with and whether the
   single-instance guard was free, lingers a little
   (a parent that does not wait misses its exit code), and exits with the code
   written in exit_code.txt beside it. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void Beside(char* path, const char* name)
{
    char* slash;
    GetModuleFileNameA(NULL, path, MAX_PATH);
    slash = strrchr(path, '\\');
    strcpy(slash ? slash + 1 : path, name);
}

static void Note(const char* name, const char* text)
{
    char path[MAX_PATH + 32];
    FILE* file;
    Beside(path, name);
    file = fopen(path, "wb");
    if (!file) return;
    fputs(text, file);
    fclose(file);
}

int main(void)
{
    char path[MAX_PATH + 32];
    char folder[MAX_PATH];
    int code = 0;
    FILE* file;
    HANDLE guard;
    Note("command_line.txt", GetCommandLineA());
    folder[0] = '\0';
    GetCurrentDirectoryA(sizeof folder, folder);
    Note("current_folder.txt", folder);
    guard = OpenEventA(SYNCHRONIZE, FALSE, "Global\\Vexo_USB_Automatic_Install");
    Note("guard.txt", guard ? "held" : "free");
    if (guard) CloseHandle(guard);
    Sleep(300);
    Beside(path, "exit_code.txt");
    file = fopen(path, "rb");
    if (file) {
        if (fscanf(file, "%d", &code) != 1) code = 0;
        fclose(file);
    }
    return code;
}
