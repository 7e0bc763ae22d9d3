// The shared free functions: strings, paths and folders, interpolation and geometry, fatal errors.
#pragma once

#include "data/fatal_error.h"
#include "data/folders.h"
#include "data/geometry.h"
#include "data/string_utils.h"
