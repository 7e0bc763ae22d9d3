// A leaf showing one frame of a sprite set from the sprite-set cache. Its current-frame value, moved
// by an owned animator, chooses the frame; between two frames it can cross-fade.
#pragma once

#include <memory>
#include <string>

#include "graphics/animator.h"
#include "graphics/element.h"

class CSpriteSet;

class CGrElSpriteSet : public CGrElement {
public:
    // The default cross-fade threshold: blend over the whole interval between two frames.
    static constexpr float kDefaultBlendLimit = 0.5f;

    CGrElSpriteSet() = default;
    CGrElSpriteSet(const std::string& path, int from, int to, int step, const std::string& setName, int dX, int dY);
    CGrElSpriteSet(const std::string& path, int count, int dX, int dY);
    // Takes over one reference of the set; loads nothing (generated sets).
    CGrElSpriteSet(CSpriteSet* set, int dX, int dY);
    explicit CGrElSpriteSet(CDataStream& stream);
    CGrElSpriteSet(const CGrElSpriteSet& other);
    ~CGrElSpriteSet() override;

    void LoadImages() override { LoadSpriteSet(); }
    EGrElType GetType() const override { return et_sprite_set; }
    CGrElSpriteSet* AsGrElSpriteSet() override { return this; }
    void Draw(const CGrTransformAcc& parent, int layer, int time) override;
    bool IsCompatible(CGrElement* other) override;
    void CollectResourceNames(std::string& out) override;
    void WriteState(CDataStream& stream) override;
    void ReadState(CDataStream& stream) override;
    void Load(CDataStream& stream) override;
    void Save(CDataStream& stream, const std::string& key) override;
    int GetDX() override { return dX; }
    int GetDY() override { return dY; }
    void SaveContents(CDataStream& stream) override;
    bool UpdateAccTransform(int time) override;

    bool SetSpriteSet(const std::string& path, int from, int to, int step, const std::string& setName, int dX, int dY);
    // True when a (re)load was attempted.
    bool LoadSpriteSet();
    bool LoadSpriteSet(const std::string& path, int count);
    bool LoadSpriteSet(const std::string& path, int from, int to, int step);
    void Init();

    // The frame the current value selects (the same rule for drawing and for cached containers);
    // clears the value's changed flag. Null when none.
    CImage* SelectFrame();

    const std::string& GetPath() const { return path; }
    const std::string& GetSetName() const { return setName; }
    CSpriteSet* GetSpriteSet() const { return spriteSet; }
    int GetFrom() const { return from; }
    int GetTo() const { return to; }
    int GetStep() const { return step; }
    float GetCurrentFrame() { return currentFrame.GetValue(); }
    void SetCurrentFrame(float frame) { currentFrame.SetValue(frame); }
    CAnimableFloat& GetCurrentFrameValue() { return currentFrame; }
    CAnimator* GetAnimator() const { return animator.get(); }
    void StopAnimation(int time);
    void DisableBlending() { blendLimit = 0; }
    // In percent of the full range (0.5 is 100).
    int GetBlendLimit() const;
    // Scripts reach at most 0.49, never the default.
    void SetBlendLimit(int percent);
    float GetBlendLimitValue() const { return blendLimit; }
    void DrawAditive(bool on) { drawAditive = on; }
    bool DrawingAditive() const { return drawAditive; }

    void SetAnimation(bool cyclic, float period, float fromFrame, float toFrame, int time);
    void SetAnimation(bool cyclic, float period, int time);
    void ChangeAnimation(bool cyclic, float period, float fromFrame, float toFrame, int time);
    void ChangeAnimation(bool cyclic, float period, int time);
    // Shows the folder's frames and always restarts the animation.
    void AnimSSSet(const std::string& path, int count, bool cyclic, float period, int time);
    void AnimSSSet(const std::string& path, int from, int to, int step, bool cyclic, float period, int time);
    void AnimSSSet(const std::string& path, int count, bool cyclic, int period, int time);
    // As AnimSSSet, but an animation already showing this folder is only retimed.
    void AnimSSChange(const std::string& path, int count, bool cyclic, float period, int time);
    void AnimSSChange(const std::string& path, int from, int to, int step, bool cyclic, float period, int time);

private:
    void ReleaseSet();
    void NewAnimator();

    CSpriteSet* spriteSet = nullptr;  // one reference held from the sprite-set cache
    std::string path;
    int32_t from = 0, to = 0, step = 0;
    std::string setName;
    int32_t dX = 0, dY = 0;
    std::unique_ptr<CAnimator> animator;
    CAnimableFloat currentFrame{0.0f};
    bool drawAditive = false;
    float blendLimit = kDefaultBlendLimit;
};
