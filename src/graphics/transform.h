// The ordered transforms of a graphic element: translations, rotations, scalings and colour
// multiplications. Each holds its parameters as animable floats and may own an animator that drives
// them; matrix transforms cache their matrix and rebuild it when a parameter changed.
#pragma once

#include <memory>
#include <string>

#include "graphics/animator.h"
#include "graphics/live_token.h"
#include "graphics/transform_acc.h"

class CDataStream;
class CGrElement;
class CGrTrTranslation;
class CGrTrRotation;
class CGrTrScaling;
class CGrTrColorMultiply;

enum EGrTrType {
    grt_base = 0,  // the abstract base and matrix classes
    grt_translation = 1,
    grt_rotation = 2,
    grt_scaling = 3,
    grt_color_multiply = 4,
};

class CGrTransform : public CLiveTracked {
public:
    CGrTransform() = default;
    // Copies id and parameters; an animator is copied by its timing and gets this transform's
    // parameters as values.
    CGrTransform(const CGrTransform& other, CGrElement* owner);
    CGrTransform& operator=(const CGrTransform&) = delete;
    virtual ~CGrTransform();

    virtual EGrTrType GetType() const { return grt_base; }
    virtual CGrTrTranslation* AsGrTrTranslation() { return nullptr; }
    virtual CGrTrRotation* AsGrTrRotation() { return nullptr; }
    virtual CGrTrScaling* AsGrTrScaling() { return nullptr; }
    virtual CGrTrColorMultiply* AsGrTrColorMultiply() { return nullptr; }
    // Folds this transform into an accumulator.
    virtual void Perform(CGrTransformAcc& acc) = 0;
    // Moves the animator to `time`; true while it runs. False without an animator.
    virtual bool AnimSetTime(int time);
    // The animated forms: each only in the class it names.
    virtual void SetTranslationAnim(EAnimatorType, bool, float, float, float, float, float, int) {}
    virtual void SetRotationAnim(EAnimatorType, bool, float, float, float, int) {}
    virtual void SetScalingAnim(EAnimatorType, bool, float, float, float, float, float, int) {}
    virtual void SetColMultAnimFull(EAnimatorType, bool, float, float, float, float, float, float, float, float, float,
                                    int) {}
    virtual void SetColMultAnim(EAnimatorType, bool, float, int) {}
    virtual void SetColMultAnimRange(float, float, float, float, float, float, float, float) {}
    virtual void WriteState(CDataStream& stream);
    virtual void ReadState(CDataStream& stream);
    virtual void Load(CDataStream& stream);
    virtual void Save(CDataStream& stream, const std::string& key);
    virtual void SaveContents(CDataStream& stream);
    // Replaces the animator by a new one of this timing, with no values registered.
    virtual void SetAnimator(EAnimatorType type, bool cyclic, float period, int startTime);

    // No id, no owner, no animator.
    void Init();
    int GetId() const { return id; }
    void SetId(int newId) { id = newId; }
    CGrElement* GetOwner() const { return owner; }
    void SetOwner(CGrElement* element) {
        owner = element;
        ownerNamedByScript = false;
    }
    // An owner that a script names may be freed before this transform: it is told of changes only
    // while it lives.
    void SetOwnerFromScript(CGrElement* element);
    CAnimator* GetAnimator() const { return animator.get(); }
    // Drops the animator; the parameters keep their current values.
    void ClearAnimator() { animator.reset(); }
    void NotifyOwner();
    void AnimChangeSpeed(float speed, int time);
    void AnimChangePeriod(float period, int time);
    // Keeps the animator and its values; restarts it from offset 0.
    void RestartAnimator(bool cyclic, float period, int startTime);

    // The parameters in their fixed order, with the names their keyed items are made from.
    virtual int GetParamCount() const { return 0; }
    virtual CAnimableFloat& GetParam(int index);
    virtual const char* GetParamName(int index) const;
    const CAnimableFloat& GetParam(int index) const { return const_cast<CGrTransform*>(this)->GetParam(index); }
    // Appends the parameters to the animator's values.
    virtual void RegisterAnimValues();

protected:
    virtual const char* GetClassName() const { return "CGrTransform"; }
    bool AnyParamChanged() const;
    // Sets min and max of the parameters from (min, max) pairs in parameter order.
    void SetRanges(const float* pairs);

    int32_t id = -1;
    CGrElement* owner = nullptr;
    bool ownerNamedByScript = false;
    std::weak_ptr<const void> ownerToken;
    std::unique_ptr<CAnimator> animator;
};

class CGrTrMatrix : public CGrTransform {
public:
    CGrTrMatrix() = default;
    // The cached matrix is copied with the parameters and their changed flags, so it stays valid.
    CGrTrMatrix(const CGrTrMatrix& other, CGrElement* owner) : CGrTransform(other, owner), matrix(other.matrix) {}
    void Perform(CGrTransformAcc& acc) override;
    // Rebuilt when any parameter changed since the last call.
    virtual const CTransform2D& GetResultingMatrix();

protected:
    virtual void BuildMatrix(CTransform2D& m) = 0;
    CTransform2D matrix;
};

// A matrix transform with one parameter per axis, x first: translation and scaling share their
// setters, their relative changes and their animated form through it.
class CGrTrAxisPair : public CGrTrMatrix {
public:
    int GetParamCount() const override { return 2; }

protected:
    CGrTrAxisPair() = default;
    CGrTrAxisPair(const CGrTrAxisPair& other, CGrElement* owner) : CGrTrMatrix(other, owner) {}

    void SetAxes(float x, float y);
    void SetAxis(int axis, float value);
    void AddToAxes(float dx, float dy);
    // The new value of the axis.
    float AddToAxis(int axis, float delta);
    void SetAxesAnim(EAnimatorType type, bool cyclic, float period, float xMin, float xMax, float yMin, float yMax,
                     int startTime);

    static constexpr int kAxisX = 0;
    static constexpr int kAxisY = 1;
};

class CGrTrTranslation : public CGrTrAxisPair {
public:
    CGrTrTranslation() = default;
    CGrTrTranslation(float x, float y) : tx(x), ty(y) {}
    CGrTrTranslation(const CGrTrTranslation& other, CGrElement* owner);
    explicit CGrTrTranslation(CDataStream& stream) { Load(stream); }

    EGrTrType GetType() const override { return grt_translation; }
    CGrTrTranslation* AsGrTrTranslation() override { return this; }
    void SetTranslationAnim(EAnimatorType type, bool cyclic, float period, float txMin, float txMax, float tyMin,
                            float tyMax, int startTime) override {
        SetAxesAnim(type, cyclic, period, txMin, txMax, tyMin, tyMax, startTime);
    }

    void Translate(float x, float y) { SetAxes(x, y); }
    void TranslateX(float x) { SetAxis(kAxisX, x); }
    void TranslateY(float y) { SetAxis(kAxisY, y); }
    void Move(float dx, float dy) { AddToAxes(dx, dy); }
    float MoveX(float dx) { return AddToAxis(kAxisX, dx); }
    float MoveY(float dy) { return AddToAxis(kAxisY, dy); }

    CAnimableFloat& GetParam(int index) override { return index == kAxisX ? tx : ty; }
    const char* GetParamName(int index) const override { return index == kAxisX ? "tx" : "ty"; }

    CAnimableFloat tx, ty;

protected:
    const char* GetClassName() const override { return "CGrTrTranslation"; }
    void BuildMatrix(CTransform2D& m) override { m.Translate(tx.GetValue(), ty.GetValue()); }
};

class CGrTrRotation : public CGrTrMatrix {
public:
    CGrTrRotation() = default;
    CGrTrRotation(const CGrTrRotation& other, CGrElement* owner);
    explicit CGrTrRotation(CDataStream& stream) { Load(stream); }

    EGrTrType GetType() const override { return grt_rotation; }
    CGrTrRotation* AsGrTrRotation() override { return this; }
    void SetRotationAnim(EAnimatorType type, bool cyclic, float period, float angleMin, float angleMax,
                         int startTime) override;

    void RotateRad(float a);
    void RotateDeg(float d);
    // The new angle in radians.
    float ChangeRad(float delta);
    // The new angle in degrees.
    float ChangeDeg(float delta);

    int GetParamCount() const override { return 1; }
    CAnimableFloat& GetParam(int) override { return angle; }
    const char* GetParamName(int) const override { return "angle"; }

    CAnimableFloat angle;

protected:
    const char* GetClassName() const override { return "CGrTrRotation"; }
    void BuildMatrix(CTransform2D& m) override { m.RotateRad(angle.GetValue()); }
};

class CGrTrScaling : public CGrTrAxisPair {
public:
    CGrTrScaling() = default;
    CGrTrScaling(float x, float y) : sx(x), sy(y) {}
    CGrTrScaling(const CGrTrScaling& other, CGrElement* owner);
    explicit CGrTrScaling(CDataStream& stream) { Load(stream); }

    EGrTrType GetType() const override { return grt_scaling; }
    CGrTrScaling* AsGrTrScaling() override { return this; }
    void SetScalingAnim(EAnimatorType type, bool cyclic, float period, float sxMin, float sxMax, float syMin,
                        float syMax, int startTime) override {
        SetAxesAnim(type, cyclic, period, sxMin, sxMax, syMin, syMax, startTime);
    }

    void Scale(float x, float y) { SetAxes(x, y); }
    void ScaleX(float x) { SetAxis(kAxisX, x); }
    void ScaleY(float y) { SetAxis(kAxisY, y); }
    void ChangeScale(float dx, float dy) { AddToAxes(dx, dy); }
    float ChangeScaleX(float dx) { return AddToAxis(kAxisX, dx); }
    float ChangeScaleY(float dy) { return AddToAxis(kAxisY, dy); }

    CAnimableFloat& GetParam(int index) override { return index == kAxisX ? sx : sy; }
    const char* GetParamName(int index) const override { return index == kAxisX ? "sx" : "sy"; }

    CAnimableFloat sx{1.0f}, sy{1.0f};

protected:
    const char* GetClassName() const override { return "CGrTrScaling"; }
    void BuildMatrix(CTransform2D& m) override { m.Scale(sx.GetValue(), sy.GetValue()); }
};

class CGrTrColorMultiply : public CGrTransform {
public:
    CGrTrColorMultiply() = default;
    CGrTrColorMultiply(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    // Factors are the channels over 255.
    explicit CGrTrColorMultiply(const CColor& c);
    CGrTrColorMultiply(const CGrTrColorMultiply& other, CGrElement* owner);
    explicit CGrTrColorMultiply(CDataStream& stream) { Load(stream); }

    EGrTrType GetType() const override { return grt_color_multiply; }
    CGrTrColorMultiply* AsGrTrColorMultiply() override { return this; }
    void Perform(CGrTransformAcc& acc) override;
    void SetColMultAnimFull(EAnimatorType type, bool cyclic, float period, float rMin, float rMax, float gMin,
                            float gMax, float bMin, float bMax, float aMin, float aMax, int startTime) override;
    void SetColMultAnim(EAnimatorType type, bool cyclic, float period, int startTime) override;
    void SetColMultAnimRange(float rMin, float gMin, float bMin, float aMin, float rMax, float gMax, float bMax,
                             float aMax) override;

    void SetColor(float red, float green, float blue, float alpha);
    // Clears the changed flags.
    void GetColor(float* red, float* green, float* blue, float* alpha);

    int GetParamCount() const override { return 4; }
    CAnimableFloat& GetParam(int index) override;
    const char* GetParamName(int index) const override;

    CAnimableFloat r{1.0f}, g{1.0f}, b{1.0f}, a{1.0f};

protected:
    const char* GetClassName() const override { return "CGrTrColorMultiply"; }
};

// A new transform of the kind (1 to 4), default-constructed; null for any other kind.
std::unique_ptr<CGrTransform> CreateTransformOfType(int type);
// A copy of the source owned by `owner`; null for a kind other than 1 to 4.
std::unique_ptr<CGrTransform> CopyTransform(const CGrTransform& source, CGrElement* owner);
// A transform read from the stream for the block's class name; null for another class.
std::unique_ptr<CGrTransform> LoadTransformByClassName(const std::string& className, CDataStream& stream);
