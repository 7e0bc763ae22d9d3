// Art that the room drawing loads on first use and keeps for the rest of the run.
#pragma once

class CImage;
class CSpriteSet;

// The water surface, plain or VR look; null when its folder holds no frames.
CSpriteSet* WaterSurfaceSet(bool vr);
// "Graphics/Envir/effs/bubbles.png"; null (tried again next time) when it does not load.
CImage* BubbleImage();
// "Graphics/Envir/effs/goalSpark.png"; likewise.
CImage* GoalSparkImage();
