#include "common/ui/hidpi.h"

int g_HIDPI_LogPixelsX = 0;
int g_HIDPI_LogPixelsY = 0;
