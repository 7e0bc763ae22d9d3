/*
 * Implements the inner node of the element tree, which owns its children and keeps each child's id
 * equal to its index. Drawing either hands the accumulated transform down to the children or, for
 * a cached container, sums their images into one and draws that. Children are added by code, read
 * from a stream, or made by an installed builder from the construction commands; RebuildGenerated
 * drops and remakes the last kind. The text form stores the commands in place of children when
 * there are any, while the binary state stores both.
 */
#include <algorithm>
#include <cctype>

#include "data/data_stream.h"
#include "graphics/el_sprite.h"
#include "graphics/el_sprite_set.h"
#include "graphics/element.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/sprite.h"
#include "graphics/sprite_set.h"
#include "graphics/state_limits.h"

namespace {

// While this is null, RebuildGenerated still removes the generated children but makes no new ones.
GeneratedElementsBuilder g_generatedBuilder = nullptr;

// Load checks this list before it calls LoadChild, so a new element class needs an entry here as
// well as a branch there.
constexpr const char* kElementClassNames[] = {"CGrElContainer", "CGrElSprite", "CGrElSpriteSet"};

bool IsElementClassName(const std::string& name) {
    return std::find(std::begin(kElementClassNames), std::end(kElementClassNames), name) !=
           std::end(kElementClassNames);
}

// The decimal value of the leading digits; a text that does not begin with a digit reads as 0.
int LeadingNumber(const std::string& text) {
    int64_t value = 0;
    for (char c : text) {
        // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        // Capping at every digit keeps the 64-bit value from overflowing however long the text is:
        // "12ab" reads as 12, and "99999999999" as 2147483647.
        value = std::min<int64_t>(value * 10 + (c - '0'), INT32_MAX);
    }
    return int(value);
}

// Made by construction commands, and so remade when they run again.
bool IsGenerated(CGrElement& child) {
    if (child.IsFromCommands())
        return true;
    // Sprites without the flag are known by a name that begins with "gen/"; rfind from position 0
    // tests just the prefix.
    if (CGrElSprite* sprite = child.AsGrElSprite())
        return sprite->GetSpriteName().rfind("gen/", 0) == 0;
    // For a set the name may hold "dng/" anywhere, but the set must also be auto-built, so an
    // authored set with such a name stays.
    if (CGrElSpriteSet* set = child.AsGrElSpriteSet())
        return set->IsAutoBuilt() && set->GetSetName().find("dng/") != std::string::npos;
    return false;
}

}  // namespace

void SetGeneratedElementsBuilder(GeneratedElementsBuilder builder) {
    g_generatedBuilder = builder;
}

// Turns each run of backslashes into one slash. The slash is written only when an ordinary
// character follows, so a run at the end of the command is dropped and a doubled backslash does
// not give two slashes.
std::string ConvertCommandBackslashes(const std::string& command) {
    std::string out;
    out.reserve(command.size());
    bool afterBackslash = false;
    for (char c : command) {
        if (c == '\\') {
            afterBackslash = true;
            continue;
        }
        if (afterBackslash)
            out.push_back('/');
        afterBackslash = false;
        out.push_back(c);
    }
    return out;
}

// Returns null for an unknown type, which ReadState takes as the sign to stop reading children.
std::unique_ptr<CGrElement> CreateElementOfType(int type) {
    switch (type) {
        case et_element:
            return std::make_unique<CGrElement>();
        case et_container:
            return std::make_unique<CGrElContainer>();
        case et_sprite:
            return std::make_unique<CGrElSprite>();
        case et_sprite_set:
            return std::make_unique<CGrElSpriteSet>();
        default:
            return nullptr;
    }
}

// Asks for the derived kinds first, because copying through the base constructor would keep only
// the base part. Containers copy their own children through this function again, so the whole
// subtree is duplicated.
std::unique_ptr<CGrElement> CopyElement(CGrElement& source) {
    if (CGrElContainer* container = source.AsGrElContainer())
        return std::make_unique<CGrElContainer>(*container);
    if (CGrElSprite* sprite = source.AsGrElSprite())
        return std::make_unique<CGrElSprite>(*sprite);
    if (CGrElSpriteSet* set = source.AsGrElSpriteSet())
        return std::make_unique<CGrElSpriteSet>(*set);
    return std::make_unique<CGrElement>(source);
}

CGrElContainer::CGrElContainer(CDataStream& stream) {
    Load(stream);
}

// The composed image is not copied; the new container builds its own the first time it is drawn
// cached.
CGrElContainer::CGrElContainer(const CGrElContainer& other)
    : CGrElement(other), constrCmds(other.constrCmds), cached(other.cached), ownAcc_(other.ownAcc_) {
    // Plain elements are copied too, so that every child's id stays its index.
    for (const auto& child : other.children)
        children.push_back(CopyElement(*child));
}

CGrElContainer::~CGrElContainer() = default;

void CGrElContainer::LoadImages() {
    for (auto& child : children)
        child->LoadImages();
}

void CGrElContainer::SomeTransformChanged() {
    transformsChanged = true;
    for (auto& child : children)
        child->SomeTransformChanged();
}

// Two containers match when they have equally many children and these match pairwise by index, so
// the order of children counts.
bool CGrElContainer::IsCompatible(CGrElement* other) {
    if (!CGrElement::IsCompatible(other))
        return false;
    CGrElContainer* container = other->AsGrElContainer();
    if (!container || container->GetElemsCount() != GetElemsCount())
        return false;
    // The equal counts checked above keep the index valid in the other container too.
    for (size_t i = 0; i < children.size(); ++i)
        if (!children[i]->IsCompatible(container->children[i].get()))
            return false;
    return true;
}

void CGrElContainer::CollectResourceNames(std::string& out) {
    for (auto& child : children)
        child->CollectResourceNames(out);
}

// An auto-built container is still saved when something below it must be, since that descendant
// could not be written without its parent.
bool CGrElContainer::MustBeSaved() {
    if (!autoBuilt)
        return true;
    return std::any_of(children.begin(), children.end(), [](const auto& child) { return child->MustBeSaved(); });
}

// Returns true only when the cell scaling has been folded in, which takes a cached container with
// at least one child. The first child's cell size stands for the whole composed image.
bool CGrElContainer::UpdateAccTransform(int time) {
    if (!CGrElement::UpdateAccTransform(time))
        return false;
    // Must be taken before FoldCellScaling: Draw uses this unscaled copy when a cached container
    // draws its children one by one.
    ownAcc_ = accTransform;
    if (!cached || children.empty())
        return false;
    FoldCellScaling(children.front()->GetDX(), children.front()->GetDY());
    return true;
}

void CGrElContainer::Draw(const CGrTransformAcc& parent, int drawLayer, int time) {
    UpdateAccTransform(time);
    // The composed image belongs to the container's own layer alone; for any other layer the call
    // goes on to the children.
    if (!cached || drawLayer != layer) {
        // The children scale their own images to the cell size; the composed image's scaling is
        // only for the composed draw.
        const CGrTransformAcc local = parent * (cached ? ownAcc_ : accTransform);
        for (auto& child : children)
            child->Draw(local, drawLayer, time);
        return;
    }
    const CGrTransformAcc local = parent * accTransform;
    // When the composition fails nothing is drawn for this layer; the children are not drawn
    // singly instead.
    CImage* image = ComposeCachedImage(time);
    if (!image || !g_Graphics)
        return;
    g_Graphics->SetColor(local.color);
    g_Graphics->DrawImageMatrix(image, local.matrix, 0, 0);
}

// Sums the images of all children into cacheImage, or returns null if even one cannot take part.
// The container keeps ownership of the result, and the next call may overwrite or replace it.
CImage* CGrElContainer::ComposeCachedImage(int time) {
    if (children.empty())
        return nullptr;
    // Each image is added as soon as it is selected: children showing one sprite set share its blend
    // image, which the next child's selection overwrites.
    int gathered = 0;
    int w = 0, h = 0;
    // A child on a layer outside these three, or one beyond kMaxCachedImages, is passed over here,
    // and the count at the end then rejects the whole composition.
    for (int pass : {-1, 0, 1}) {
        for (auto& child : children) {
            if (child->GetLayer() != pass || gathered >= kMaxCachedImages)
                continue;
            CImage* image = nullptr;
            if (CGrElSpriteSet* set = child->AsGrElSpriteSet()) {
                // The time goes in before the frame is selected, so that the selection follows
                // this draw's time and not an earlier one.
                if (CAnimator* animator = set->GetAnimator())
                    animator->SetTime(time);
                image = set->SelectFrame();
            } else if (CGrElSprite* sprite = child->AsGrElSprite()) {
                image = sprite->GetImage();
            } else {
                continue;  // contributes nothing, so the composition fails below
            }
            // Only images of the first one's size can be summed pixel by pixel.
            if (!image || !image->GetBits() || (gathered > 0 && (image->GetWidth() != w || image->GetHeight() != h)))
                return nullptr;
            // The first image sets the size. An existing cacheImage of that size is used again,
            // and the copy replaces all its pixels, so no clearing is needed.
            if (gathered == 0) {
                w = image->GetWidth();
                h = image->GetHeight();
                if (!cacheImage || cacheImage->GetWidth() != w || cacheImage->GetHeight() != h) {
                    cacheImage = std::make_unique<CImage>();
                    cacheImage->Create(w, h);
                }
                std::copy_n(image->GetBits(), size_t(w) * size_t(h), cacheImage->GetBits());
            } else {
                // Packed words add with carries running from one channel into the next, as the art expects.
                uint32_t* out = cacheImage->GetBits();
                const uint32_t* bits = image->GetBits();
                // For example, 0x000000FF + 0x00000001 gives 0x00000100: the lowest channel wraps
                // to 0 and the next gains 1. A carry out of the top channel is lost.
                for (size_t p = 0, count = size_t(w) * size_t(h); p < count; ++p)
                    out[p] += bits[p];
            }
            ++gathered;
        }
    }
    if (gathered != GetElemsCount())
        return nullptr;
    // Comes after the last write, because the pixels were changed directly through the pointer
    // from GetBits.
    cacheImage->BitsChanged();
    return cacheImage.get();
}

// Takes ownership of the element, which must be allocated with new and have no other owner. The
// index is clamped, so -5 inserts at the front and a too large one appends.
void CGrElContainer::AddElement(CGrElement* element, int index) {
    if (!element)
        return;
    index = std::clamp(index, 0, GetElemsCount());
    element->SetId(index);
    children.insert(children.begin() + index, std::unique_ptr<CGrElement>(element));
    // The moved children step up by one, which relies on ids matching indices beforehand:
    // inserting at 1 among ids 0, 1, 2 turns the old 1 and 2 into 2 and 3.
    for (size_t i = size_t(index) + 1; i < children.size(); ++i)
        children[i]->SetId(children[i]->GetId() + 1);
}

// Appends, takes ownership and returns the new id, or -1 for null.
int CGrElContainer::AddElement(CGrElement* element) {
    if (!element)
        return -1;
    const int newId = GetElemsCount();
    element->SetId(newId);
    children.emplace_back(element);
    return newId;
}

// Destroys the child, so pointers to it from GetElement become invalid. An index out of range
// changes nothing.
void CGrElContainer::RemoveElement(int index) {
    if (index < 0 || index >= GetElemsCount())
        return;
    children.erase(children.begin() + index);
    for (size_t i = size_t(index); i < children.size(); ++i)
        children[i]->SetId(children[i]->GetId() - 1);
}

void CGrElContainer::RemoveElements() {
    children.clear();
}

// The pointer stays owned by the container; an index out of range gives null.
CGrElement* CGrElContainer::GetElement(int index) const {
    if (index < 0 || index >= GetElemsCount())
        return nullptr;
    return children[size_t(index)].get();
}

// Sets the ids from scratch, for use after several children have gone at once, when a shift by one
// would not be enough.
void CGrElContainer::RenumberElements() {
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->SetId(int(i));
}

// Walks a path of child indices and uses it up on the way. For "/2/5" the first character is
// dropped, 2 picks the child, and "/5" goes on to that child, which returns its element 5. An
// empty path or a lone "/" means this container. The first character is removed unseen, so a path
// must start with its separator; a step without leading digits counts as 0.
CGrElement* CGrElContainer::FindElement(std::string& path) {
    if (!path.empty())
        path.erase(0, 1);
    if (path.empty())
        return this;
    const size_t slash = path.find('/');
    if (slash == std::string::npos)
        return GetElement(LeadingNumber(path));
    const int index = LeadingNumber(path.substr(0, slash));
    // The slash is left in place, because the nested call removes the first character.
    path.erase(0, slash);
    CGrElement* child = GetElement(index);
    CGrElContainer* container = child ? child->AsGrElContainer() : nullptr;
    // A path that goes on below a missing child or one that is not a container finds nothing.
    return container ? container->FindElement(path) : nullptr;
}

void CGrElContainer::RebuildGenerated(CRoomObject* object) {
    // Without commands of its own a container only passes the request down; one with commands
    // remakes its own children and does not descend further.
    if (constrCmds.empty()) {
        for (auto& child : children)
            if (CGrElContainer* container = child->AsGrElContainer())
                container->RebuildGenerated(object);
        return;
    }
    // Everything the commands made goes, so that running them again leaves one copy of each.
    std::erase_if(children, [](const std::unique_ptr<CGrElement>& child) { return IsGenerated(*child); });
    // Runs before the builder, so that the ids of the remaining children match their indices again
    // when new ones are added.
    RenumberElements();
    if (!g_generatedBuilder)
        return;
    // Marks the border between old and new: children from this index on are taken to be the
    // builder's, so it must append and not insert in front. The flag set on them lets the next run
    // find and remove them.
    const size_t kept = children.size();
    g_generatedBuilder(object, this, constrCmds);
    for (size_t i = kept; i < children.size(); ++i)
        children[i]->SetFromCommands(true);
}

void CGrElContainer::Save(CDataStream& stream, const std::string& key) {
    stream.BeginBlock("CGrElContainer", key);
    // The base part, the divider and then the container's own part; Load reads the base part first
    // to match.
    CGrElement::SaveContents(stream);
    stream.WriteInheritanceDivider();
    SaveContents(stream);
    stream.EndBlock();
}

void CGrElContainer::SaveContents(CDataStream& stream) {
    stream.WriteComment("saving CGrElContainer contents");
    if (!constrCmds.empty()) {
        // Generated children are remade from the commands, never saved.
        for (const std::string& command : constrCmds)
            stream.WriteString("constrCmd", ConvertCommandBackslashes(command));
        return;
    }
    for (auto& child : children)
        if (child->MustBeSaved())
            child->Save(stream, "");
}

// The element's constructor reads its own block from the stream, and release passes the finished
// object to AddElement, which becomes its owner.
void CGrElContainer::LoadChild(const std::string& className, CDataStream& stream) {
    if (className == "CGrElContainer")
        AddElement(std::make_unique<CGrElContainer>(stream).release());
    else if (className == "CGrElSprite")
        AddElement(std::make_unique<CGrElSprite>(stream).release());
    else if (className == "CGrElSpriteSet")
        AddElement(std::make_unique<CGrElSpriteSet>(stream).release());
}

void CGrElContainer::Load(CDataStream& stream) {
    CGrElement::Load(stream);
    std::string type, key, text;
    while (stream.ReadItem(type, key, text)) {
        if (type.empty())
            continue;
        if (type[0] == 'C') {
            // Children may sit inside an "elements" block or, as SaveContents writes them,
            // directly in the container's block; both forms end up in LoadChild.
            if (key == "elements") {
                std::string innerType, innerKey, innerText;
                while (stream.ReadItem(innerType, innerKey, innerText))
                    if (IsElementClassName(innerType))
                        LoadChild(innerType, stream);
            } else if (IsElementClassName(type)) {
                LoadChild(type, stream);
            }
        } else if (type[0] == 's' && key == "constrCmd") {
            // Commands keep their order and their text as parsed; backslashes are converted only
            // when saving.
            constrCmds.push_back(stream.ParseString(text));
        }
    }
}

void CGrElContainer::WriteState(CDataStream& stream) {
    CGrElement::WriteState(stream);
    stream.WriteInt(GetElemsCount());
    for (auto& child : children) {
        // The type goes ahead of each child's record because ReadState must create the right
        // object before it can read the rest.
        stream.WriteInt(int32_t(child->GetType()));
        child->WriteState(stream);
    }
    stream.WriteBool(cached);
    stream.WriteInt(int32_t(constrCmds.size()));
    for (const std::string& command : constrCmds)
        stream.WriteString(command);
}

void CGrElContainer::ReadState(CDataStream& stream) {
    CGrElement::ReadState(stream);
    // The count from the stream is clamped before it drives the loop. The children read are
    // appended, so the container is expected to start without any.
    const int count = ClampStateCount(stream.ReadInt());
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CGrElement> child = CreateElementOfType(stream.ReadInt());
        if (!child)
            break;  // an unknown kind: the rest of the record cannot be told apart
        child->ReadState(stream);
        AddElement(child.release());
    }
    cached = stream.ReadBool();
    // Commands replace the earlier ones instead of adding to them.
    constrCmds.clear();
    const int commands = ClampStateCount(stream.ReadInt());
    for (int i = 0; i < commands; ++i)
        constrCmds.push_back(stream.ReadString());
    // The code-built children of a container with commands came from an earlier run of them; an
    // authored child (read from data or added in the editor) stays through the next run.
    if (!constrCmds.empty())
        for (auto& child : children)
            child->SetFromCommands(child->IsAutoBuilt());
}
