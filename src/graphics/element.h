// The graphic element tree. An element owns an ordered list of transforms, folds them into its
// accumulated transform, and draws in one layer pass; containers own child elements and pass their
// accumulated transform down. Leaves (sprites and sprite sets) are in el_sprite.h and
// el_sprite_set.h.
//
// Persistent forms: a keyed text form (representation files; transforms, ids and generated children
// are not written) and an unkeyed state form (saved room states; everything, in a fixed order).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/live_token.h"
#include "graphics/transform.h"
#include "graphics/transform_acc.h"

class CDataStream;
class CGrElContainer;
class CGrElSprite;
class CGrElSpriteSet;
class CImage;
class CRoomObject;

enum EGrElType { et_element = 0, et_container = 1, et_sprite = 2, et_sprite_set = 3 };

// The layer passes of room drawing, in drawing order; a cached container composes only the first three.
inline constexpr int kLayerPasses[] = {-1, 0, 1, 2};

class CGrElement : public CLiveTracked {
public:
    CGrElement() = default;
    // Copies flags, accumulated transform, layer and every transform (as copies owned by this one).
    CGrElement(const CGrElement& other);
    CGrElement& operator=(const CGrElement&) = delete;
    virtual ~CGrElement();

    virtual void LoadImages() {}
    virtual EGrElType GetType() const { return et_element; }
    virtual CGrElContainer* AsGrElContainer() { return nullptr; }
    virtual CGrElSprite* AsGrElSprite() { return nullptr; }
    virtual CGrElSpriteSet* AsGrElSpriteSet() { return nullptr; }
    virtual void Draw(const CGrTransformAcc& parent, int layer, int time);
    // Inserts before `index` (clamped to 0..count) and renumbers the following transforms.
    virtual void AddTransform(CGrTransform* transform, int index);
    // Appends a copy; the new id, or -1 when the kind cannot be copied.
    virtual int AddTransform(const CGrTransform& source);
    virtual int AppendTransform(CGrTransform* transform);
    // An index outside the list does nothing.
    virtual void RemoveTransform(int index);
    virtual void RemoveTransforms();
    virtual CGrTransform* GetTransform(int index) const;
    virtual void SomeTransformChanged() { transformsChanged = true; }
    virtual bool IsCompatible(CGrElement* other);
    // Appends the image files this tree shows, each followed by "*".
    virtual void CollectResourceNames(std::string& out);
    virtual bool MustBeSaved() { return !autoBuilt; }
    virtual void WriteState(CDataStream& stream);
    virtual void ReadState(CDataStream& stream);
    virtual void Load(CDataStream& stream);
    virtual void Save(CDataStream& stream, const std::string& key);
    // Cell size the image was drawn for; 0 for elements without an image.
    virtual int GetDX() { return 0; }
    virtual int GetDY() { return 0; }
    virtual void SaveContents(CDataStream& stream);
    // Recomputes the accumulated transform when flagged or animating; true when it did.
    virtual bool UpdateAccTransform(int time);

    void Init();
    int GetId() const { return id; }
    void SetId(int newId) { id = newId; }
    int GetLayer() const { return layer; }
    void SetLayer(int newLayer) { layer = newLayer; }
    int GetTransformsCount() const { return int(transforms.size()); }
    const CGrTransformAcc& GetAccTransform() const { return accTransform; }
    bool IsAutoBuilt() const { return autoBuilt; }
    void SetAutoBuilt(bool on) { autoBuilt = on; }
    bool IsTransformsChanged() const { return transformsChanged; }
    bool IsAnimating() const { return animating; }
    // Made by its container's construction commands, and so dropped when they run again.
    bool IsFromCommands() const { return fromCommands; }
    void SetFromCommands(bool on) { fromCommands = on; }

protected:
    // Folds a scaling from the art's cell size to the shown one in as the first-acting transform.
    void FoldCellScaling(int artDX, int artDY);

    int32_t id = 0;
    std::vector<std::unique_ptr<CGrTransform>> transforms;
    bool transformsChanged = true;
    bool animating = false;
    CGrTransformAcc accTransform;
    bool autoBuilt = true;
    int32_t layer = 0;
    bool fromCommands = false;
};

// Replays construction commands into a container (the generated-element builder installs it).
using GeneratedElementsBuilder = void (*)(CRoomObject* object, CGrElContainer* container,
                                          std::vector<std::string> commands);
void SetGeneratedElementsBuilder(GeneratedElementsBuilder builder);

class CGrElContainer : public CGrElement {
public:
    // The most images a cached container composes.
    static constexpr int kMaxCachedImages = 16;

    CGrElContainer() = default;
    explicit CGrElContainer(CDataStream& stream);
    // Deep copy of flags, commands and children; the composed image is not copied.
    CGrElContainer(const CGrElContainer& other);
    ~CGrElContainer() override;

    void LoadImages() override;
    EGrElType GetType() const override { return et_container; }
    CGrElContainer* AsGrElContainer() override { return this; }
    void Draw(const CGrTransformAcc& parent, int layer, int time) override;
    void SomeTransformChanged() override;
    bool IsCompatible(CGrElement* other) override;
    void CollectResourceNames(std::string& out) override;
    bool MustBeSaved() override;
    void WriteState(CDataStream& stream) override;
    void ReadState(CDataStream& stream) override;
    void Load(CDataStream& stream) override;
    void Save(CDataStream& stream, const std::string& key) override;
    void SaveContents(CDataStream& stream) override;
    bool UpdateAccTransform(int time) override;

    // Takes ownership. Inserts before `index` (clamped to 0..count); later ids grow by one.
    virtual void AddElement(CGrElement* element, int index);
    virtual int AddElement(CGrElement* element);
    // An index outside the list does nothing.
    virtual void RemoveElement(int index);
    virtual void RemoveElements();
    virtual CGrElement* GetElement(int index) const;

    int GetElemsCount() const { return int(children.size()); }
    // "/2/0": the first child of the third child; "" and "/" the container itself. The path is consumed.
    CGrElement* FindElement(std::string& path);
    void RebuildGenerated(CRoomObject* object);
    // The children's images summed into one, or null when they do not all give one.
    CImage* ComposeCachedImage(int time);
    void RenumberElements();

    bool IsCached() const { return cached; }
    void SetCached(bool on) { cached = on; }
    const std::vector<std::string>& GetConstrCmds() const { return constrCmds; }
    void SetConstrCmds(std::vector<std::string> commands) { constrCmds = std::move(commands); }
    void AddConstrCmd(const std::string& command) { constrCmds.push_back(command); }

private:
    void LoadChild(const std::string& className, CDataStream& stream);

    std::vector<std::unique_ptr<CGrElement>> children;
    std::vector<std::string> constrCmds;
    bool cached = false;
    std::unique_ptr<CImage> cacheImage;
    // The own transforms folded, without the composed image's cell scaling.
    CGrTransformAcc ownAcc_;
};

// A new element of the kind (0 to 3), default-constructed; null for any other kind.
std::unique_ptr<CGrElement> CreateElementOfType(int type);
// A deep copy by the element's kind (a plain element is copied as one).
std::unique_ptr<CGrElement> CopyElement(CGrElement& source);
// "\\a\\\\b\\" -> "/a/b": every run of backslashes before a character becomes one "/".
std::string ConvertCommandBackslashes(const std::string& command);
