/*
 * Defines two shared image-loading flags, both false at program start.
 */
#include "graphics/load_flags.h"

bool g_SkipImageLoading = false;
bool g_ImageLoadFailed = false;
