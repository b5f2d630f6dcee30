#include "platform/library.h"

RYV_EXPORT void SomethingElse() {}
