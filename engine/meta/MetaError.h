#pragma once
// Old path: reflection lives in engine/core now. Kept so branches started before the
// move still build; include "engine/core/MetaError.h" instead.
#include "engine/core/MetaError.h"
