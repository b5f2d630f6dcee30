#pragma once

#include "common/ui/hidpi.h"

// The log's fixed distances, in pixels of the device.
namespace log_metrics {

inline int EntryGap()
{
    return ScaleY(3);
}

// Between icon and name, name and time, header and text.
inline int HeaderGap()
{
    return ScaleX(5);
}

inline int SeparatorInset()
{
    return ScaleX(10);
}

} // namespace log_metrics
