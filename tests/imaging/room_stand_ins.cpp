// The room model's neighbours that are not part of the drawing (sound, scripts, profile, object
// representations) stand in as the room tests stand them in; the real drawing code replaces the
// room tests' weak stand-ins of the room's representation.
#include "room/doubles.cpp"
#include "room/rules_seams.cpp"
