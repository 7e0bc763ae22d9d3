// Screen modes of the room view. Quit is never stored: it asks the application to shut down.
#pragma once

#include <cstdint>

enum EScreenMode : int32_t {
    sm_none = 0,
    sm_logo = 1,
    sm_main_menu = 2,
    sm_campaign = 3,
    sm_room = 4,
    sm_puzzle = 5,
    sm_quit = 6,
};
