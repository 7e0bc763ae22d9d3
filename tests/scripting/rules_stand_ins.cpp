// The stand-ins that the rules of play need beside the room's (see room_stand_ins.cpp).
#include "room/rules_seams.cpp"
