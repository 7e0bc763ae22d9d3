// Lua's internal structures, for the persistence code only: these headers define macros (cast, G)
// that clash with other libraries, so nothing else includes them.
#pragma once

#include "lua.h"

#include "ldebug.h"
#include "ldo.h"
#include "lfunc.h"
#include "lgc.h"
#include "lmem.h"
#include "lobject.h"
#include "lopcodes.h"
#include "lstate.h"
#include "lstring.h"
#include "ltable.h"
