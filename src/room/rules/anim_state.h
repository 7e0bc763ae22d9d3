// The state half of starting an animation: the stop events of the motion being replaced and the
// stored state, start, end and direction. The rules depend on it, so it works without any element
// tree; CGrRepresentation::StartAnimStateDir runs it first and then retunes the tree.
#pragma once

class CGrRepresentation;

// Raises "OnMoveStop" / "OnFallStop" (with the landing sound) when a directed state is replaced by
// another state or direction, then stores the new state from the owner's room time.
void ApplyAnimState(CGrRepresentation& repr, int state, int dir, int duration);
