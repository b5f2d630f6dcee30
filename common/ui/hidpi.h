#pragma once

// The screen's logical pixels per inch. The program sets both once, before its first window.
extern int g_HIDPI_LogPixelsX;
extern int g_HIDPI_LogPixelsY;

// Sizes are written for 96 dots per inch.
inline int ScaleX(int size)
{
    return (size * g_HIDPI_LogPixelsX + 48) / 96;
}

inline int ScaleY(int size)
{
    return (size * g_HIDPI_LogPixelsY + 48) / 96;
}

// The size at which a 16-pixel icon is drawn.
inline int IconWidth()
{
    return (g_HIDPI_LogPixelsX + 3) * 16 / 96;
}

inline int IconHeight()
{
    return (g_HIDPI_LogPixelsY + 3) * 16 / 96;
}
