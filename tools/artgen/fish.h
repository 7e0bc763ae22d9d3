// The two fish: a small, quick orange fish with cream bands, and a big, heavy red fish with golden fins.
#pragma once

#include "critter.h"

namespace artgen {

struct FishLooks {
    int width = 96, height = 36;  // art size
    double length = 88;           // nose to tail tip
    double depth = 0.32;          // body height as a part of the length
    Rgb body, belly, fin, band, spot, lip;
    bool bands = false;
    bool spots = false;
    double eye = 0.13;   // eye radius as a part of the body height
    double mouth = 1.0;  // size of the mouth
};

class Fish : public LayeredCritter {
public:
    explicit Fish(FishLooks looks) : mLooks(looks) {}
    int Width() const override { return mLooks.width; }
    int Height() const override { return mLooks.height; }
    void DrawSide(Pen& pen, const Pose& pose) const override;
    void DrawFront(Pen& pen, const Pose& pose) const override;
    void DrawBack(Pen& pen, const Pose& pose) const override;
    bool InFace(View view, double x, double y) const override;

    // Bones left behind when the fish dies, on the fish's own canvas.
    Surface Skeleton(Look look) const;

    static FishLooks Small();
    static FishLooks Big();

private:
    struct Outline;
    Outline BodyOutline(const Pose& pose) const;
    void DrawEye(Pen& pen, double x, double y, double r, double lid, double squint) const;
    void DrawMouthSide(Pen& pen, const Pose& pose) const;

    FishLooks mLooks;
};

}  // namespace artgen
