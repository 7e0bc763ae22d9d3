/*
 * Draws one frame of an image sequence, chosen by a float frame value that an animator can drive.
 * The fields path, from, to and step describe a set to load, while setName identifies one by its
 * ident when path is empty. LoadSpriteSet turns these into a cached set and reports whether it
 * looked one up; AnimSSChange uses that answer to restart the animation or only adjust it. Draw
 * sets the animator's time, which updates currentFrame, and then picks the frame. An animator must
 * therefore be tied to this element's own currentFrame, or the picture stands still.
 */
#include "graphics/el_sprite_set.h"

#include <algorithm>
#include <cmath>

#include "data/data_stream.h"
#include "data/folders.h"
#include "graphics/cell_view.h"
#include "graphics/el_sprite.h"
#include "graphics/graphics.h"
#include "graphics/leaf_items.h"
#include "graphics/load_flags.h"
#include "graphics/sprite_set.h"

namespace {

// The number in the text, spaces around it allowed; 0 when there is none.
int TrimmedNumber(const std::string& text) {
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return 0;
    // std::stoi stops at the first character after the digits, so "17 " gives 17. It throws when
    // there are no digits or the number does not fit, and both cases become 0.
    try {
        return std::stoi(text.substr(start));
    } catch (...) {
        return 0;
    }
}

// A parse that fails part way may leave the folder filled, so step is the field that tells
// success.
struct SParsedIdent {
    std::string folder;
    int first = 0, last = 0, step = 0;
};

// Reads "folder: first-last (step)"; step 0 when the text is not of that form.
SParsedIdent ParseSpriteSetIdent(const std::string& ident) {
    // "Snail/Turn-l: 0-17 (1)" gives folder "Snail/Turn-l", first 0, last 17 and step 1.
    SParsedIdent parsed;
    const size_t colon = ident.find(':');
    if (colon == std::string::npos)
        return parsed;
    parsed.folder = ident.substr(0, colon);
    // Searched from behind the colon, so dashes in the folder name do not count.
    const size_t dash = ident.find('-', colon + 1);
    if (dash == std::string::npos)
        return parsed;
    const size_t open = ident.find('(', dash + 1);
    if (open == std::string::npos)
        return parsed;
    const size_t close = ident.find(')', open + 1);
    if (close == std::string::npos)
        return parsed;
    parsed.first = TrimmedNumber(ident.substr(colon + 1, dash - colon - 1));
    parsed.last = TrimmedNumber(ident.substr(dash + 1, open - dash - 1));
    parsed.step = TrimmedNumber(ident.substr(open + 1, close - open - 1));
    return parsed;
}

}  // namespace

CGrElSpriteSet::CGrElSpriteSet(const std::string& folder, int first, int last, int frameStep, const std::string& name,
                               int artDX, int artDY) {
    SetSpriteSet(folder, first, last, frameStep, name, artDX, artDY);
}

CGrElSpriteSet::CGrElSpriteSet(const std::string& folder, int count, int artDX, int artDY) {
    SetSpriteSet(folder, 0, count - 1, 1, setName, artDX, artDY);
}

// Takes a ready set and keeps only its ident; path stays empty, so WriteState stores the ident
// instead. The destructor releases the set.
CGrElSpriteSet::CGrElSpriteSet(CSpriteSet* set, int artDX, int artDY) : spriteSet(set), dX(artDX), dY(artDY) {
    if (set)
        setName = set->GetIdent();
}

CGrElSpriteSet::CGrElSpriteSet(CDataStream& stream) {
    Load(stream);
}

CGrElSpriteSet::CGrElSpriteSet(const CGrElSpriteSet& other)
    : CGrElement(other),
      path(other.path),
      from(other.from),
      to(other.to),
      step(other.step),
      setName(other.setName),
      dX(other.dX),
      dY(other.dY),
      currentFrame(other.currentFrame),
      drawAditive(other.drawAditive),
      blendLimit(other.blendLimit) {
    // Looked up by ident rather than copied as a pointer, since each element releases its own set.
    if (other.spriteSet && g_SpriteSetCache)
        spriteSet = g_SpriteSetCache->Find(other.spriteSet->GetIdent());
    if (other.animator) {
        animator = std::make_unique<CAnimator>(*other.animator);
        // The copied animator has to drive this element's frame value, not only that of the source
        // element.
        animator->AddValue(&currentFrame);
    }
}

CGrElSpriteSet::~CGrElSpriteSet() {
    ReleaseSet();
}

void CGrElSpriteSet::ReleaseSet() {
    // The set stays cached when nobody holds it: the next room likely shows it again.
    if (spriteSet && g_SpriteSetCache)
        g_SpriteSetCache->Release(spriteSet, false);
    spriteSet = nullptr;
}

void CGrElSpriteSet::Init() {
    ReleaseSet();
    animator.reset();
    path.clear();
    setName.clear();
    from = to = step = dX = dY = 0;
    currentFrame.SetValue(0);
    drawAditive = false;
    blendLimit = kDefaultBlendLimit;
}

bool CGrElSpriteSet::SetSpriteSet(const std::string& folder, int first, int last, int frameStep,
                                  const std::string& name, int artDX, int artDY) {
    path = folder;
    from = first;
    to = last;
    step = frameStep;
    setName = name;
    dX = artDX;
    dY = artDY;
    SomeTransformChanged();
    return LoadSpriteSet();
}

// Returns true after a lookup, even a failed one, which shows only in g_ImageLoadFailed. False
// means that the held set already fits or that loading is switched off, so it is not an error.
bool CGrElSpriteSet::LoadSpriteSet() {
    if (g_SkipImageLoading)
        return false;
    if (spriteSet) {
        const std::string wanted = FormatSpriteSetIdent(path, from, to, step);
        // Either ident is enough to keep the held set: the one built from path and frame numbers,
        // or setName.
        if (spriteSet->CompareIdent(wanted) || spriteSet->CompareIdent(setName))
            return false;
        ReleaseSet();
    }
    if (g_SpriteSetCache) {
        spriteSet = path.empty() ? g_SpriteSetCache->Find(setName) : g_SpriteSetCache->GetOrLoad(path, from, to, step);
        if (!spriteSet) {
            // A set saved under its ident is found again after the cache was emptied.
            const SParsedIdent parsed = ParseSpriteSetIdent(setName);
            // Step 0 means that setName did not parse, and the set stays null.
            if (parsed.step != 0)
                spriteSet = g_SpriteSetCache->GetOrLoad(parsed.folder, parsed.first, parsed.last, parsed.step);
        }
    }
    // A set without frames counts as a failure too, but the method still returns true because a
    // lookup took place.
    if (!spriteSet || spriteSet->GetFramesCount() == 0)
        g_ImageLoadFailed = true;
    return true;
}

bool CGrElSpriteSet::LoadSpriteSet(const std::string& folder, int count) {
    return LoadSpriteSet(folder, 0, count - 1, 1);
}

bool CGrElSpriteSet::LoadSpriteSet(const std::string& folder, int first, int last, int frameStep) {
    GetDXYFromPath(folder, dX, dY);
    SomeTransformChanged();
    return SetSpriteSet(folder, first, last, frameStep, setName, dX, dY);
}

void CGrElSpriteSet::StopAnimation(int time) {
    if (animator)
        animator->Stop(time);
}

// Turns the stored fraction back into percent: 0.25 gives 50 and 0.5 gives 100. NaN and infinity
// give 0, since they must not reach the cast to int.
int CGrElSpriteSet::GetBlendLimit() const {
    // A limit read from a file may be anything; only 0 .. 0.5 has a meaning.
    if (!std::isfinite(blendLimit))
        return 0;
    return int(std::clamp(double(blendLimit), -1.0, 1.0) * 200.0);
}

void CGrElSpriteSet::SetBlendLimit(int percent) {
    // The product is taken in double and stored as a float; GetBlendLimit truncates the float times
    // 200 in double, so some percents read back one lower (1 gives 0, 53 gives 52).
    blendLimit = std::clamp(float(double(percent) * 0.005), 0.0f, kSmoothBlendCap);
}

void CGrElSpriteSet::NewAnimator() {
    animator = std::make_unique<CAnimator>();
    animator->AddValue(&currentFrame);
}

void CGrElSpriteSet::SetAnimation(bool cyclic, float period, float fromFrame, float toFrame, int time) {
    NewAnimator();
    animator->SetCyclic(cyclic);
    animator->SetStartTime(time);
    animator->SetPeriod(period);
    // The start may be larger than the end: that is how a backward run goes from n - 1 to 0.
    currentFrame.SetMinMax(fromFrame, toFrame);
}

void CGrElSpriteSet::SetAnimation(bool cyclic, float period, int time) {
    if (!spriteSet)
        return;
    // For 18 frames a cyclic run covers 0 to 18, a single run 0 to 17, and a negative period 17 to
    // 0 with the sign dropped.
    const float n = float(spriteSet->GetFramesCount());
    if (cyclic)
        SetAnimation(true, period, 0, n, time);  // runs over 0 .. n and wraps: every frame shows equally long
    else if (period < 0)
        SetAnimation(false, -period, n - 1, 0, time);  // backwards once, then stays on frame 0
    else
        SetAnimation(false, period, 0, n - 1, time);  // once, then stays on the last frame
}

// Adjusts the existing animator instead of making a new one, so no new start time is set;
// ChangePeriod gets the current time for the switch. Without an animator nothing changes, not even
// the range.
void CGrElSpriteSet::ChangeAnimation(bool cyclic, float period, float fromFrame, float toFrame, int time) {
    if (!animator)
        return;
    animator->SetCyclic(cyclic);
    animator->ChangePeriod(period, time);
    currentFrame.SetMinMax(fromFrame, toFrame);
}

void CGrElSpriteSet::ChangeAnimation(bool cyclic, float period, int time) {
    if (!animator || !spriteSet)
        return;
    const float n = float(spriteSet->GetFramesCount());
    ChangeAnimation(cyclic, period, 0, cyclic ? n : n - 1, time);
}

void CGrElSpriteSet::AnimSSSet(const std::string& folder, int count, bool cyclic, float period, int time) {
    AnimSSSet(folder, 0, count - 1, 1, cyclic, period, time);
}

void CGrElSpriteSet::AnimSSSet(const std::string& folder, int first, int last, int frameStep, bool cyclic, float period,
                               int time) {
    GetDXYFromPath(folder, dX, dY);
    SomeTransformChanged();
    // The set must be in place before SetAnimation, which takes the range from its frame count.
    SetSpriteSet(folder, first, last, frameStep, setName, dX, dY);
    SetAnimation(cyclic, period, time);
}

void CGrElSpriteSet::AnimSSSet(const std::string& folder, int count, bool cyclic, int period, int time) {
    AnimSSSet(folder, count, cyclic, float(period), time);
}

void CGrElSpriteSet::AnimSSChange(const std::string& folder, int count, bool cyclic, float period, int time) {
    AnimSSChange(folder, 0, count - 1, 1, cyclic, period, time);
}

void CGrElSpriteSet::AnimSSChange(const std::string& folder, int first, int last, int frameStep, bool cyclic,
                                  float period, int time) {
    GetDXYFromPath(folder, dX, dY);
    SomeTransformChanged();
    // A newly looked up set restarts the animation. Asking again for the set already held keeps
    // the animator and only passes on the new mode, period and range, so repeated calls do not
    // throw a running loop back to its start.
    if (SetSpriteSet(folder, first, last, frameStep, setName, dX, dY))
        SetAnimation(cyclic, period, time);
    else
        ChangeAnimation(cyclic, period, time);
}

bool CGrElSpriteSet::IsCompatible(CGrElement* other) {
    if (!CGrElement::IsCompatible(other))
        return false;
    CGrElSpriteSet* set = other->AsGrElSpriteSet();
    return set && set->path == path && set->from == from && set->to == to && set->step == step && set->dX == dX &&
           set->dY == dY;
}

void CGrElSpriteSet::CollectResourceNames(std::string& out) {
    out += FormatFrameFileName(path, from, "png");
    out += "*";
}

bool CGrElSpriteSet::UpdateAccTransform(int time) {
    if (!CGrElement::UpdateAccTransform(time))
        return false;
    FoldCellScaling(dX, dY);
    return true;
}

CImage* CGrElSpriteSet::SelectFrame() {
    const float value = currentFrame.GetValue();
    if (!spriteSet)
        return nullptr;
    // In VR whole frames are shown without blending: a value of 3.9 shows frame 3.
    if (GetCellView().vReality) {
        // The cast to int is only defined for values that fit, so NaN, infinity and anything
        // beyond 2^30 give no image.
        if (!std::isfinite(value) || std::fabs(value) > float(1 << 30))
            return nullptr;
        return spriteSet->GetFrame(int(std::trunc(value)));
    }
    return spriteSet->GetBlendedFrame(value, blendLimit);
}

void CGrElSpriteSet::Draw(const CGrTransformAcc& parent, int drawLayer, int time) {
    if (drawLayer != layer)
        return;
    UpdateAccTransform(time);
    if (!g_Graphics)
        return;
    const CGrTransformAcc local = parent * accTransform;
    // Must come before SelectFrame, because it updates the frame value that SelectFrame reads.
    if (animator)
        animator->SetTime(time);
    g_Graphics->SetColor(local.color);
    g_Graphics->SetColorizeImages(true);
    g_Graphics->SetDrawMode(drawAditive ? Sexy::kDrawModeAdditive : Sexy::kDrawModeNormal);
    g_Graphics->DrawImageMatrix(SelectFrame(), local.matrix, 0, 0);
    g_Graphics->SetDrawMode(Sexy::kDrawModeNormal);
    g_Graphics->SetColorizeImages(false);
}

void CGrElSpriteSet::Save(CDataStream& stream, const std::string& key) {
    stream.BeginBlock("CGrElSpriteSet", key);
    CGrElement::SaveContents(stream);
    stream.WriteInheritanceDivider();
    SaveContents(stream);
    stream.EndBlock();
}

void CGrElSpriteSet::SaveContents(CDataStream& stream) {
    stream.WriteComment("saving CGrElSpriteSet contents");
    if (drawAditive)
        stream.WriteBool("drawAditive", true);
    stream.WriteString("path", path);
    stream.WriteInt("from", from);
    stream.WriteInt("to", to);
    stream.WriteInt("step", step);
    // A limit at or above the default is left out, and Load then leaves blendLimit as it was.
    if (blendLimit < kDefaultBlendLimit)
        stream.WriteFloat("blendLimit", blendLimit);
}

void CGrElSpriteSet::Load(CDataStream& stream) {
    CGrElement::Load(stream);
    const SLeafItems leaf{"path", path, dX, dY, drawAditive};
    std::string type, key, text;
    while (stream.ReadItem(type, key, text)) {
        // Items common to leaf elements are tried first. An empty type is skipped because the
        // switch reads its first letter.
        if (type.empty() || ReadLeafItem(stream, type, key, text, leaf))
            continue;
        switch (type[0]) {
            case 'C':
                if (key == "animator") {
                    animator = std::make_unique<CAnimator>(stream);
                    animator->AddValue(&currentFrame);
                } else if (key == "currentFrame") {
                    currentFrame.Load(stream);
                }
                break;
            case 'f':
                if (key == "currentFrameValue")
                    currentFrame.SetValue(stream.ParseFloat(text));
                else if (key == "currentFrameMin")
                    currentFrame.SetMin(stream.ParseFloat(text));
                else if (key == "currentFrameMax")
                    currentFrame.SetMax(stream.ParseFloat(text));
                else if (key == "blendLimit")
                    blendLimit = stream.ParseFloat(text);
                break;
            case 'i':
                if (key == "from")
                    from = stream.ParseInt(text);
                else if (key == "to")
                    to = stream.ParseInt(text);
                else if (key == "step")
                    step = stream.ParseInt(text);
                break;
            default:
                break;
        }
    }
    // Only now are path and all three frame numbers known, as the loop accepts the items in any
    // order.
    LoadImages();
}

void CGrElSpriteSet::WriteState(CDataStream& stream) {
    CGrElement::WriteState(stream);
    stream.WriteString(path);
    stream.WriteInt(from);
    stream.WriteInt(to);
    stream.WriteInt(step);
    // The ident is written only when path is empty; ReadState tests the same condition to know
    // whether to read it.
    if (path.empty())
        stream.WriteString(spriteSet ? spriteSet->GetIdent() : std::string());
    stream.WriteBool(animator != nullptr);
    if (animator)
        animator->WriteState(stream);
    currentFrame.WriteState(stream);
    stream.WriteBool(drawAditive);
    stream.WriteFloat(blendLimit);
}

void CGrElSpriteSet::ReadState(CDataStream& stream) {
    CGrElement::ReadState(stream);
    path = stream.ReadString();
    from = stream.ReadInt();
    to = stream.ReadInt();
    step = stream.ReadInt();
    // The generated mark is the one the base record wrote (see CGrElSprite::ReadState).
    if (!path.empty()) {
        GetDXYFromPath(path, dX, dY);
    } else {
        const SCellView view = GetCellView();
        // At 50 by 50 cells "dng/x40/x40/a: 0-5 (1)" becomes "dng/x50/x50/a: 0-5 (1)". The frame
        // part survives, so LoadSpriteSet can still parse the ident if the cache does not find the
        // set.
        setName = RetargetSpriteSetName(stream.ReadString(), view.dX, view.dY);
        GetDXYFromPath(setName, dX, dY);
    }
    // An animator from before the read is dropped, so a record without one leaves the element on a
    // fixed frame.
    animator.reset();
    if (stream.ReadBool()) {
        animator = std::make_unique<CAnimator>();
        animator->ReadState(stream);
        animator->AddValue(&currentFrame);
    }
    currentFrame.ReadState(stream);
    drawAditive = stream.ReadBool();
    blendLimit = stream.ReadFloat();
    SomeTransformChanged();
    LoadImages();
}
