#pragma once
// The common controls' initialisation, bound at run time so that the program
// does not import comctl32.dll (see the .cpp for where it is taken from).
#include <windows.h>

// Initialises the common control classes in `classes` (ICC_* flags); does
// nothing where comctl32.dll cannot be bound.
void KvInitCommonControls(DWORD classes);

// Whether Windows has the side-by-side store (XP and later), from which the
// manifest's dependency takes comctl32 version 6.
bool HasSideBySideStore();
