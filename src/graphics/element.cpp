/*
 * Keeps an element's transforms in order and folds them into one accumulated matrix, but only when
 * a call finds the change flag raised or an animation running. Methods that edit the list raise
 * the flag through SomeTransformChanged and renumber the ids to follow the places; the next
 * UpdateAccTransform does the folding. Loading, in either form, goes through AppendTransform and
 * so adds to whatever the element already holds.
 */
#include "graphics/element.h"

#include <algorithm>

#include "data/data_stream.h"
#include "graphics/cell_view.h"
#include "graphics/state_limits.h"

CGrElement::CGrElement(const CGrElement& other)
    : CLiveTracked(),
      id(other.id),
      transformsChanged(other.transformsChanged),
      animating(other.animating),
      accTransform(other.accTransform),
      autoBuilt(other.autoBuilt),
      layer(other.layer),
      fromCommands(other.fromCommands) {
    for (const auto& transform : other.transforms) {
        // Each copy keeps the id of the transform it was made from.
        if (auto copy = CopyTransform(*transform, this))
            transforms.push_back(std::move(copy));
    }
}

CGrElement::~CGrElement() = default;

// The transforms themselves stay; the raised change flag makes the next update fold them again.
void CGrElement::Init() {
    id = 0;
    transformsChanged = true;
    animating = false;
    layer = 0;
    autoBuilt = true;
}

void CGrElement::Draw(const CGrTransformAcc&, int, int time) {
    UpdateAccTransform(time);
}

// Takes ownership of the pointer. Inserting at 1 in a list of three gives the new transform id 1,
// and the old 1 and 2 become 2 and 3.
void CGrElement::AddTransform(CGrTransform* transform, int index) {
    if (!transform)
        return;
    std::unique_ptr<CGrTransform> owned(transform);
    SomeTransformChanged();
    index = std::clamp(index, 0, GetTransformsCount());
    owned->SetOwner(this);
    owned->SetId(index);
    transforms.insert(transforms.begin() + index, std::move(owned));
    for (size_t i = size_t(index) + 1; i < transforms.size(); ++i)
        transforms[i]->SetId(transforms[i]->GetId() + 1);
}

int CGrElement::AddTransform(const CGrTransform& source) {
    std::unique_ptr<CGrTransform> copy = CopyTransform(source, this);
    if (!copy)
        return -1;
    return AppendTransform(copy.release());
}

int CGrElement::AppendTransform(CGrTransform* transform) {
    if (!transform)
        return -1;
    SomeTransformChanged();
    const int newId = GetTransformsCount();
    transform->SetOwner(this);
    transform->SetId(newId);
    transforms.emplace_back(transform);
    return newId;
}

void CGrElement::RemoveTransform(int index) {
    if (index < 0 || index >= GetTransformsCount())
        return;
    SomeTransformChanged();
    transforms.erase(transforms.begin() + index);
    // After the erase the next transform already stands at index, so renumbering starts there:
    // removing 1 of four turns ids 2 and 3 into 1 and 2.
    for (size_t i = size_t(index); i < transforms.size(); ++i)
        transforms[i]->SetId(transforms[i]->GetId() - 1);
}

void CGrElement::RemoveTransforms() {
    SomeTransformChanged();
    transforms.clear();
}

CGrTransform* CGrElement::GetTransform(int index) const {
    if (index < 0 || index >= GetTransformsCount())
        return nullptr;
    return transforms[size_t(index)].get();
}

bool CGrElement::IsCompatible(CGrElement* other) {
    return other && other->GetType() == GetType() && other->GetLayer() == layer;
}

void CGrElement::CollectResourceNames(std::string&) {}

bool CGrElement::UpdateAccTransform(int time) {
    if (!transformsChanged && !animating)
        return false;
    transformsChanged = false;
    // Found anew on each fold: once no transform reports movement, later calls return false until
    // a change is flagged.
    animating = false;
    accTransform.LoadIdentity();
    // Last to first, each multiplied on the right: the first transform of the list acts first.
    for (auto it = transforms.rbegin(); it != transforms.rend(); ++it) {
        // AnimSetTime stands left of the || so that it runs for each transform; with the operands
        // swapped, one running animation would keep the time from the transforms folded after it.
        animating = (*it)->AnimSetTime(time) || animating;
        (*it)->Perform(accTransform);
    }
    return true;
}

// Multiplies the matrix in place, so it belongs once after each recompute; a second call would
// scale again. Art 100 wide shown in a cell 50 wide gives a factor of 0.5.
void CGrElement::FoldCellScaling(int artDX, int artDY) {
    const SCellView view = GetCellView();
    // A zero art size gives a non-finite matrix, which draws nothing.
    CGrTransformAcc scaling;
    scaling.matrix.Scale(float(view.dX) / float(artDX), float(view.dY) / float(artDY));
    accTransform = accTransform * scaling;
}

void CGrElement::Save(CDataStream& stream, const std::string& key) {
    stream.BeginBlock("CGrElement", key);
    SaveContents(stream);
    stream.EndBlock();
}

void CGrElement::SaveContents(CDataStream& stream) {
    stream.WriteComment("saving CGrElement contents");
    if (layer != 0)
        stream.WriteInt("layer", layer);
}

void CGrElement::Load(CDataStream& stream) {
    std::string type, key, text;
    while (stream.ReadItem(type, key, text)) {
        if (type.empty())
            continue;
        if (type[0] == 'C') {
            if (key == "transforms") {
                std::string innerType, innerKey, innerText;
                while (stream.ReadItem(innerType, innerKey, innerText)) {
                    if (auto transform = LoadTransformByClassName(innerType, stream))
                        AppendTransform(transform.release());
                }
            } else if (auto transform = LoadTransformByClassName(type, stream)) {
                AppendTransform(transform.release());
            }
        } else if (type[0] == 'i') {
            if (key == "id")
                id = stream.ParseInt(text);
            else if (key == "layer")
                layer = stream.ParseInt(text);
        }
    }
    // Loaded content counts as not generated, which makes the base MustBeSaved return true.
    autoBuilt = false;
    SomeTransformChanged();
}

// ReadState takes the values in this same order, with no keys to find them by, so both must change
// together.
void CGrElement::WriteState(CDataStream& stream) {
    stream.WriteInt(GetTransformsCount());
    for (const auto& transform : transforms) {
        stream.WriteInt(int32_t(transform->GetType()));
        transform->WriteState(stream);
    }
    stream.WriteInt(layer);
    stream.WriteBool(autoBuilt);
}

void CGrElement::ReadState(CDataStream& stream) {
    const int count = ClampStateCount(stream.ReadInt());
    for (int i = 0; i < count; ++i) {
        const int kind = stream.ReadInt();
        std::unique_ptr<CGrTransform> transform = CreateTransformOfType(kind);
        if (!transform) {
            // A transform without parameters: only its animator record follows.
            if (stream.ReadBool())
                CAnimator().ReadState(stream);
            continue;
        }
        transform->ReadState(stream);
        AppendTransform(transform.release());
    }
    layer = stream.ReadInt();
    autoBuilt = stream.ReadBool();
}
