#include "common/string.h"
#include "platform/library.h"

RYV_EXPORT bool MUI_GetString(int id, CRyvString& out)
{
    if (id == 0)
        out = u"Ahoy";
    return id == 0;
}
