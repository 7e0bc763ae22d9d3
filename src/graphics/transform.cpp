/*
 * Implements the transforms that move, rotate, scale or tint a graphic element, with their
 * parameters optionally driven by an animator. The base class reaches the parameters only by index
 * through GetParam and GetParamName, so saving, loading, state and animation are written once for
 * all types. Setters change a parameter and then call NotifyOwner, which tells the element.
 * Perform later folds the current values into an accumulator; matrix transforms rebuild their
 * cached matrix only when a parameter has changed. The factories at the end create, copy or load a
 * transform by type number or class name.
 */
#include "graphics/transform.h"

#include "data/data_stream.h"
#include "graphics/element.h"

namespace {
// Written by Save and matched by Load. With another key here, Load would pass over the animators
// in records already saved.
constexpr const char* kAnimatorKey = "animator";
}  // namespace

CGrTransform::CGrTransform(const CGrTransform& other, CGrElement* newOwner) : id(other.id), owner(newOwner) {
    // The copy's own parameters are registered by the derived copy constructors, once they exist.
    if (other.animator)
        animator = std::make_unique<CAnimator>(*other.animator);
}

CGrTransform::~CGrTransform() = default;

CAnimableFloat& CGrTransform::GetParam(int) {
    // No parameters in the base; callers check GetParamCount first.
    static CAnimableFloat none;
    // One object serves all calls, so a value written through this reference would be seen by the
    // next caller.
    return none;
}

const char* CGrTransform::GetParamName(int) const {
    return "";
}

// Resets the id, the owner and the animator; the parameters are not touched here.
void CGrTransform::Init() {
    id = -1;
    SetOwner(nullptr);
    animator.reset();
}

// Keeps a weak token beside the raw pointer, so NotifyOwner can tell when the element is gone.
// Passing null clears the pointer, the flag and the token together.
void CGrTransform::SetOwnerFromScript(CGrElement* element) {
    owner = element;
    ownerNamedByScript = element != nullptr;
    ownerToken = element ? element->LiveToken() : std::weak_ptr<const void>();
}

void CGrTransform::NotifyOwner() {
    // The token is tested only for an owner named by a script. Any other owner is called through
    // the plain pointer, so it has to outlive this transform or be reset first.
    if (owner && !(ownerNamedByScript && ownerToken.expired()))
        owner->SomeTransformChanged();
}

void CGrTransform::AnimChangeSpeed(float speed, int time) {
    if (animator)
        animator->ChangeSpeed(speed, time);
}

void CGrTransform::AnimChangePeriod(float period, int time) {
    if (animator)
        animator->ChangePeriod(period, time);
}

// Reuses the existing animator, so its type stays and the parameters need no new registration,
// unlike SetAnimator. Without an animator nothing happens and the owner is not told.
void CGrTransform::RestartAnimator(bool cyclic, float period, int startTime) {
    if (!animator)
        return;
    animator->SetOffset(0);
    animator->SetCyclic(cyclic);
    animator->SetStartTime(startTime);
    animator->SetPeriod(period);
    NotifyOwner();
}

// Returns whether the animator is still running at the given time; false also stands for having no
// animator.
bool CGrTransform::AnimSetTime(int time) {
    if (!animator)
        return false;
    animator->SetTime(time);
    return animator->IsRunning();
}

// Replaces the whole animator, and the new one knows no parameters yet. The SetAxesAnim,
// SetRotationAnim and colour variants therefore call RegisterAnimValues straight afterwards;
// without that the animator would have nothing to drive.
void CGrTransform::SetAnimator(EAnimatorType type, bool cyclic, float period, int startTime) {
    animator = std::make_unique<CAnimator>();
    animator->SetType(type);
    animator->SetOffset(0);
    animator->SetCyclic(cyclic);
    animator->SetStartTime(startTime);
    animator->SetPeriod(period);
    NotifyOwner();
}

// Hands the animator the addresses of this object's own parameters. They must stay in place as
// long as the animator may use them, which is why each copy registers its own parameters.
void CGrTransform::RegisterAnimValues() {
    if (!animator)
        return;
    for (int i = 0; i < GetParamCount(); ++i)
        animator->AddValue(&GetParam(i));
}

bool CGrTransform::AnyParamChanged() const {
    for (int i = 0; i < GetParamCount(); ++i)
        if (GetParam(i).Changed())
            return true;
    return false;
}

// `pairs` holds a minimum and a maximum for each parameter in index order, so it needs twice
// GetParamCount floats: parameter 1 reads pairs[2] and pairs[3].
void CGrTransform::SetRanges(const float* pairs) {
    for (int i = 0; i < GetParamCount(); ++i)
        GetParam(i).SetMinMax(pairs[2 * i], pairs[2 * i + 1]);
}

void CGrTransform::Save(CDataStream& stream, const std::string& key) {
    stream.BeginBlock(GetClassName(), key);
    stream.WriteComment("saving CGrTransform contents");
    if (animator)
        animator->Save(stream, kAnimatorKey);
    // Load reads in two passes split at this divider: the animator has to be written before it and
    // the parameters after it.
    stream.WriteInheritanceDivider();
    SaveContents(stream);
    stream.EndBlock();
}

void CGrTransform::SaveContents(CDataStream& stream) {
    stream.WriteComment(std::string("saving ") + GetClassName() + " contents");
    for (int i = 0; i < GetParamCount(); ++i) {
        // The value is read without clearing its changed flag: saving must not keep a pending change
        // out of the next matrix or colour.
        const CAnimableFloat& param = GetParam(i);
        // The parameter name is the prefix of its keys: "r" gives "rValue", "rMin" and "rMax".
        // Load builds the same keys, so renaming a parameter makes its saved values unreadable.
        const std::string name = GetParamName(i);
        stream.WriteFloat(name + "Value", param.PeekValue());
        // An unset limit is left out of the record, and Load then leaves that limit of the
        // parameter alone.
        if (param.GetMin() != CAnimableFloat::kUnset)
            stream.WriteFloat(name + "Min", param.GetMin());
        if (param.GetMax() != CAnimableFloat::kUnset)
            stream.WriteFloat(name + "Max", param.GetMax());
    }
}

void CGrTransform::Load(CDataStream& stream) {
    // A record without an animator must leave none behind from before the load.
    animator.reset();
    std::string type, key, text;
    // The base part ends at the inheritance divider.
    while (stream.ReadItem(type, key, text)) {
        if (type.empty())
            continue;
        if (type[0] == 'C' && key == kAnimatorKey)
            animator = std::make_unique<CAnimator>(stream);
        else if (type[0] == 'i' && key == "id")
            id = stream.ParseInt(text);
    }
    // Second pass, over the parameters. Each item is compared with the keys of every parameter, so
    // their order in the record does not matter and unknown keys are skipped: "gMin" matches
    // nothing for "r" and sets the minimum of "g".
    while (stream.ReadItem(type, key, text)) {
        if (type.empty())
            continue;
        for (int i = 0; i < GetParamCount(); ++i) {
            const std::string name = GetParamName(i);
            CAnimableFloat& param = GetParam(i);
            if (type[0] == 'f') {
                if (key == name + "Value")
                    param.SetValue(stream.ParseFloat(text));
                else if (key == name + "Min")
                    param.SetMin(stream.ParseFloat(text));
                else if (key == name + "Max")
                    param.SetMax(stream.ParseFloat(text));
            } else if (type[0] == 'C' && key == name) {
                // A parameter may also be stored as a nested object under its bare name; it then
                // reads its own contents from the stream.
                param.Load(stream);
            }
        }
    }
    RegisterAnimValues();
    NotifyOwner();
}

// The state form has no keys here: a flag, the animator if there is one, then the parameters by
// index. ReadState must read exactly this sequence, so a change to one needs the same change in
// the other.
void CGrTransform::WriteState(CDataStream& stream) {
    stream.WriteBool(animator != nullptr);
    if (animator)
        animator->WriteState(stream);
    for (int i = 0; i < GetParamCount(); ++i)
        GetParam(i).WriteState(stream);
}

void CGrTransform::ReadState(CDataStream& stream) {
    animator.reset();
    if (stream.ReadBool()) {
        animator = std::make_unique<CAnimator>();
        animator->ReadState(stream);
    }
    for (int i = 0; i < GetParamCount(); ++i) {
        GetParam(i).ReadState(stream);
        // The cached matrix or colour must follow the values read.
        GetParam(i).changed = true;
    }
    RegisterAnimValues();
    NotifyOwner();
}

// Matrix transforms

void CGrTrMatrix::Perform(CGrTransformAcc& acc) {
    // Matrix products depend on their order: the accumulated matrix stays on the left, so
    // performing the same transforms in another order generally gives another result.
    acc.matrix = acc.matrix * GetResultingMatrix();
}

// Returns a reference to the cached matrix, which a later call may rebuild in place; copy it to
// keep the values.
const CTransform2D& CGrTrMatrix::GetResultingMatrix() {
    if (AnyParamChanged()) {
        // BuildMatrix starts from identity, so nothing of the previous matrix is carried over.
        matrix.LoadIdentity();
        BuildMatrix(matrix);  // reading the values clears their flags
    }
    return matrix;
}

// Sets both axes before the single notification, so the owner never reacts to a half-changed pair.
void CGrTrAxisPair::SetAxes(float x, float y) {
    GetParam(kAxisX).SetValue(x);
    GetParam(kAxisY).SetValue(y);
    NotifyOwner();
}

void CGrTrAxisPair::SetAxis(int axis, float value) {
    GetParam(axis).SetValue(value);
    NotifyOwner();
}

void CGrTrAxisPair::AddToAxes(float dx, float dy) {
    GetParam(kAxisX).AddValue(dx);
    GetParam(kAxisY).AddValue(dy);
    NotifyOwner();
}

float CGrTrAxisPair::AddToAxis(int axis, float delta) {
    GetParam(axis).AddValue(delta);
    NotifyOwner();
    // Peeking leaves the changed flag set. A read that cleared it would make GetResultingMatrix
    // return the old matrix.
    return GetParam(axis).PeekValue();
}

void CGrTrAxisPair::SetAxesAnim(EAnimatorType type, bool cyclic, float period, float xMin, float xMax, float yMin,
                                float yMax, int startTime) {
    SetAnimator(type, cyclic, period, startTime);
    RegisterAnimValues();
    // Parameter 0 takes the x range and parameter 1 the y range, in the layout SetRanges expects.
    const float ranges[] = {xMin, xMax, yMin, yMax};
    SetRanges(ranges);
    NotifyOwner();
}

CGrTrTranslation::CGrTrTranslation(const CGrTrTranslation& other, CGrElement* newOwner)
    : CGrTrAxisPair(other, newOwner), tx(other.tx), ty(other.ty) {
    // By now tx and ty are constructed, so their addresses can be registered. Does nothing when
    // the source had no animator.
    RegisterAnimValues();
}

CGrTrRotation::CGrTrRotation(const CGrTrRotation& other, CGrElement* newOwner)
    : CGrTrMatrix(other, newOwner), angle(other.angle) {
    RegisterAnimValues();
}

// The limits are in radians, as `angle` is, and are stored without conversion.
void CGrTrRotation::SetRotationAnim(EAnimatorType type, bool cyclic, float period, float angleMin, float angleMax,
                                    int startTime) {
    SetAnimator(type, cyclic, period, startTime);
    RegisterAnimValues();
    angle.SetMinMax(angleMin, angleMax);
    NotifyOwner();
}

void CGrTrRotation::RotateRad(float a) {
    angle.SetValue(a);
    NotifyOwner();
}

void CGrTrRotation::RotateDeg(float d) {
    angle.SetValue(d * kDegToRad);
    NotifyOwner();
}

float CGrTrRotation::ChangeRad(float delta) {
    angle.AddValue(delta);
    NotifyOwner();
    return angle.PeekValue();
}

// Takes a change in degrees and returns the resulting total angle in degrees, not the change. From
// angle 0, a delta of 90 stores about 1.5708 radians and returns about 90.
float CGrTrRotation::ChangeDeg(float delta) {
    // Radians to degrees, as the float the angle arithmetic is defined with.
    constexpr float kRadToDeg = 57.295776f;
    angle.AddValue(delta * kDegToRad);
    NotifyOwner();
    return angle.PeekValue() * kRadToDeg;
}

CGrTrScaling::CGrTrScaling(const CGrTrScaling& other, CGrElement* newOwner)
    : CGrTrAxisPair(other, newOwner), sx(other.sx), sy(other.sy) {
    RegisterAnimValues();
}

// Colour multiply

CGrTrColorMultiply::CGrTrColorMultiply(const CColor& c)
    : r(float(c.r) * kColorFactor),
      g(float(c.g) * kColorFactor),
      b(float(c.b) * kColorFactor),
      a(float(c.a) * kColorFactor) {}

CGrTrColorMultiply::CGrTrColorMultiply(const CGrTrColorMultiply& other, CGrElement* newOwner)
    : CGrTransform(other, newOwner), r(other.r), g(other.g), b(other.b), a(other.a) {
    RegisterAnimValues();
}

CAnimableFloat& CGrTrColorMultiply::GetParam(int index) {
    switch (index) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        // Index 3 is alpha, and any index outside 0 to 2 lands here too. GetParamName treats such
        // indexes alike, so value and name stay paired.
        default:
            return a;
    }
}

const char* CGrTrColorMultiply::GetParamName(int index) const {
    // The order must match GetParam, because Save and Load pair names with values by index.
    static constexpr const char* kNames[] = {"r", "g", "b", "a"};
    return kNames[index >= 0 && index < 4 ? index : 3];
}

void CGrTrColorMultiply::Perform(CGrTransformAcc& acc) {
    acc.MultiplyColor(r.GetValue(), g.GetValue(), b.GetValue(), a.GetValue());
}

void CGrTrColorMultiply::SetColMultAnimFull(EAnimatorType type, bool cyclic, float period, float rMin, float rMax,
                                            float gMin, float gMax, float bMin, float bMax, float aMin, float aMax,
                                            int startTime) {
    SetAnimator(type, cyclic, period, startTime);
    RegisterAnimValues();
    const float ranges[] = {rMin, rMax, gMin, gMax, bMin, bMax, aMin, aMax};
    SetRanges(ranges);
    NotifyOwner();
}

// Starts an animation but leaves the channel limits as they are; SetColMultAnimRange sets them
// separately.
void CGrTrColorMultiply::SetColMultAnim(EAnimatorType type, bool cyclic, float period, int startTime) {
    SetAnimator(type, cyclic, period, startTime);
    RegisterAnimValues();
    NotifyOwner();
}

// The arguments come as four minimums, then four maximums, and are regrouped into pairs here.
// Passing 0, 0, 0, 0, 1, 1, 1, 1 gives each channel the range 0 to 1. The animator itself is not
// touched.
void CGrTrColorMultiply::SetColMultAnimRange(float rMin, float gMin, float bMin, float aMin, float rMax, float gMax,
                                             float bMax, float aMax) {
    const float ranges[] = {rMin, rMax, gMin, gMax, bMin, bMax, aMin, aMax};
    SetRanges(ranges);
    NotifyOwner();
}

void CGrTrColorMultiply::SetColor(float red, float green, float blue, float alpha) {
    r.SetValue(red);
    g.SetValue(green);
    b.SetValue(blue);
    a.SetValue(alpha);
    NotifyOwner();
}

void CGrTrColorMultiply::GetColor(float* red, float* green, float* blue, float* alpha) {
    // All four channels are read even when some pointers are null; a null pointer only skips the
    // output.
    const float vr = r.GetValue(), vg = g.GetValue(), vb = b.GetValue(), va = a.GetValue();
    if (red)
        *red = vr;
    if (green)
        *green = vg;
    if (blue)
        *blue = vb;
    if (alpha)
        *alpha = va;
}

// Factories

std::unique_ptr<CGrTransform> CreateTransformOfType(int type) {
    switch (type) {
        case grt_translation:
            return std::make_unique<CGrTrTranslation>();
        case grt_rotation:
            return std::make_unique<CGrTrRotation>();
        case grt_scaling:
            return std::make_unique<CGrTrScaling>();
        case grt_color_multiply:
            return std::make_unique<CGrTrColorMultiply>();
        default:
            return nullptr;
    }
}

std::unique_ptr<CGrTransform> CopyTransform(const CGrTransform& source, CGrElement* owner) {
    // GetType alone decides the cast, so a class must return the constant that belongs to it; a
    // wrong one would read the source as another class.
    switch (source.GetType()) {
        case grt_translation:
            return std::make_unique<CGrTrTranslation>(static_cast<const CGrTrTranslation&>(source), owner);
        case grt_rotation:
            return std::make_unique<CGrTrRotation>(static_cast<const CGrTrRotation&>(source), owner);
        case grt_scaling:
            return std::make_unique<CGrTrScaling>(static_cast<const CGrTrScaling&>(source), owner);
        case grt_color_multiply:
            return std::make_unique<CGrTrColorMultiply>(static_cast<const CGrTrColorMultiply&>(source), owner);
        default:
            return nullptr;
    }
}

// Expects the class name that Save passed to BeginBlock, matched exactly. An unknown name returns
// null without reading from the stream, so the block's contents are still ahead of the caller.
std::unique_ptr<CGrTransform> LoadTransformByClassName(const std::string& className, CDataStream& stream) {
    if (className == "CGrTrTranslation")
        return std::make_unique<CGrTrTranslation>(stream);
    if (className == "CGrTrRotation")
        return std::make_unique<CGrTrRotation>(stream);
    if (className == "CGrTrScaling")
        return std::make_unique<CGrTrScaling>(stream);
    if (className == "CGrTrColorMultiply")
        return std::make_unique<CGrTrColorMultiply>(stream);
    return nullptr;
}
