#pragma once

#include "platform/ui/types.h"

// Runs the about box: the program's name, its build, and the credits of the program and of every protocol.
void ShowAbout(HWND parent);
