// The sea turtle: an amber shell with dark plates, ochre skin, slow strong flippers.
#pragma once

#include "critter.h"

namespace artgen {

class Turtle : public LayeredCritter {
public:
    int Width() const override { return 96; }
    int Height() const override { return 64; }
    void DrawSide(Pen& pen, const Pose& pose) const override;
    void DrawFront(Pen& pen, const Pose& pose) const override;
    bool InFace(View view, double x, double y) const override;
};

}  // namespace artgen
