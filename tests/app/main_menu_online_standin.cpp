// The online service's local stand-in of the menus' tests, for the main menu's login answers.
#include "menus/online_standin.cpp"
