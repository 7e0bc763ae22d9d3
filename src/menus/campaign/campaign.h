// The campaign map: clusters of missions read from a map file, each cluster a tree that grows
// outward from its first mission, and the view, queues and progress of the map screen.
//
// Three kinds of campaign are told apart by name (case-blind): "default" is the built-in campaign
// (map "Rooms/_room_map.txt"), "missions" the stand-alone custom missions (no map; single rooms
// by path), any other name a custom campaign in "Custom/Campaigns/<name>/".
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/color.h"
#include "data/string_utils.h"
#include "menus/campaign/campaign_host.h"

class CCampaign;
class CCampaignCluster;
class CStrDataStream;
class CImage;
class CRoomStats;

inline constexpr char kDefaultCampaign[] = "default";
inline constexpr char kMissionsCampaign[] = "missions";

// Set by the menu's custom lists: the missions campaign's rules apply to whatever campaign is held.
extern bool g_MissionsMode;

// Cluster defaults for properties that a map does not give.
inline constexpr float kDefaultClusterRadius = 60.0f;
inline constexpr float kDefaultClusterAngle = 30.0f;

// Map coordinates to screen coordinates (without the map origin): the map is turned by 20 degrees
// and flattened to 0.6 vertically.
float MapToScreenX(float x, float y);
float MapToScreenY(float x, float y);

class CMissionNode {
public:
    // Node fade states.
    enum EFade { nf_initial = 0, nf_hidden = 1, nf_first_image = 2, nf_fading_in = 3, nf_shown = 4 };

    CMissionNode(std::string nodeName, CCampaignCluster* owner, CMissionNode* parentNode);
    ~CMissionNode();
    CMissionNode(const CMissionNode&) = delete;
    CMissionNode& operator=(const CMissionNode&) = delete;

    // Reads the node's block ("KEY" and "INTRO" lines); false on anything else.
    bool ParseBlock(CStrDataStream& s);

    // Layout. Widths count angular slots; they stop just past kMaxLayoutSlots (map_limits.h).
    int GetWidth() const;
    // The slots of the whole tree: the root's width times its children, 1 for a lone root.
    int GetTreeWidth() const;
    int GetDepth() const;
    void Layout(int nodeDepth, int nodeSlot);
    void ComputePositions(int treeWidth, int treeDepth);
    int GetScreenX() const;
    int GetScreenY() const;
    void GetBounds(float& minX, float& minY, float& maxX, float& maxY, bool first) const;
    void CollectNodes(std::vector<CMissionNode*>& out);
    CMissionNode* HitTest(int x, int y);
    int GetKeyCount() const { return int(keys.size()); }

    // The room file, and the file check of the subtree (false when a node that counted as present,
    // was not passed and accessible, has lost its file).
    std::string GetRoomPath() const;
    // The record name: the full path, or the name with ".txt".
    std::string GetRecordName() const;
    bool CheckRoomFiles();

    // Progress (progress.cpp).
    CRoomStats* GetStats() const;
    bool IsPassed() const;
    bool IsSolved() const;
    int GetBestStars() const;
    int GetRoomStars() const;
    bool HasJoker() const;
    bool IsAccessible() const;
    // Not passed, its room present, and not accessible: not shown on the map.
    bool IsHiddenCandidate() const;
    void CountKeys();
    void SumStars(int& total, int& gained) const;

    // Drawing (campaign_draw.cpp).
    void AdvanceParticles();
    void Draw(int tick, int alpha);
    void DrawConnection(const CMissionNode& to, float fromAngle, float toAngle, CCampaignCluster& keyCluster, int tick);
    // Places, loads or generates the first image of a locked cluster's root (cluster_image.cpp).
    void EnsureFirstImage();

    std::string name;
    bool fullPath = false;
    CCampaignCluster* cluster = nullptr;
    std::vector<std::unique_ptr<CMissionNode>> children;
    CMissionNode* parent = nullptr;
    std::vector<std::string> keys;
    std::vector<std::string> intros;
    bool intro = false;
    int depth = 0, slot = 0;
    float mapX = 0, mapY = 0;
    float angle = 0;
    std::unique_ptr<CImage> firstImage;
    int firstImageX = 0, firstImageY = 0;
    std::vector<float> particles;
    bool particlesMade = false;
    float particleStep = 0;
    // Unknown before the first file check; the evaluation checks the files before it counts keys.
    bool roomExists = true;
    int fadeStart = 0;
    int fadeState = nf_initial;
};

class CCampaignCluster {
public:
    enum EFade { cf_initial = 0, cf_hidden = 1, cf_shown = 2 };

    explicit CCampaignCluster(CCampaign* owner);
    ~CCampaignCluster();
    CCampaignCluster(const CCampaignCluster&) = delete;
    CCampaignCluster& operator=(const CCampaignCluster&) = delete;

    // Reads the cluster block, then lays the tree out. A block of more than nodeLimit rooms, one
    // whose image would take more than pixelLimit pixels, or one beyond the map's other bounds
    // (map_limits.h), fails it with a line in the log.
    bool Parse(CStrDataStream& s, int nodeLimit, long long pixelLimit);
    void Layout();
    void ComputePositions();
    void ResetProgress();
    bool IsUnlocked() const { return keysObtained >= keysTotal; }
    bool IsVisible() const { return keysTotal == 0 || keysReachable >= 1; }

    // Images (cluster_image.cpp).
    std::string GetImageFile(bool first) const;
    bool LoadImage();
    void GenerateImage();
    void DrawGeneratingMessage();

    bool Draw(int tick, bool allowGeneration);

    CCampaign* campaign = nullptr;
    std::string name;
    std::unique_ptr<CMissionNode> root;
    float posX = 0, posY = 0;
    float innerAngle = kDefaultClusterAngle, outerAngle = kDefaultClusterAngle;
    float radius = kDefaultClusterRadius;
    std::unique_ptr<CImage> image;
    int imageX = 0, imageY = 0;
    std::unique_ptr<CImage> symbol;
    int symbolX = 0, symbolY = 0;
    int ringCount = 0;
    int keysTotal = 0, keysReachable = 0, keysObtained = 0;
    int fadeStart = 0;
    int fadeState = cf_initial;
    CColor color{255, 255, 255, 255};

    int nodeCount = 0;          // rooms of the tree
    long long imagePixels = 0;  // the image's size as the map's bounds count it

private:
    bool ParseBlock(CStrDataStream& s, CMissionNode* current, int nodeLimit, int nesting);
    bool Refuse(const char* why) const;
};

class CCampaign : public CMessageListener {
public:
    // Dialog ids of the campaign's messages.
    static constexpr int kHintDialog = 0;
    static constexpr int kSendingDialog = 100001;
    static constexpr int kMapRefusedDialog = 100002;

    // Registers itself as g_Campaign. The host is observed (null allowed in tests of the model).
    CCampaign(const std::string& campaignName, CCampaignHost* boardHost);
    ~CCampaign() override;
    CCampaign(const CCampaign&) = delete;
    CCampaign& operator=(const CCampaign&) = delete;

    const std::string& GetName() const { return name; }
    bool IsDefault() const { return EqualNoCase(name, kDefaultCampaign); }
    bool IsMissions() const { return g_MissionsMode || EqualNoCase(name, kMissionsCampaign); }
    CCampaignHost* GetHost() const { return host; }

    // The map file of this campaign, and its folder for custom campaigns.
    std::string GetMapPath() const;
    std::string GetFolder() const;

    void LoadImages();
    // False when the map cannot be read whole: missing, malformed, or beyond the bounds of a map
    // (map_limits.h). The clusters read before stay, and the map screen tells the player once.
    bool LoadMap();
    bool ParseMap(CStrDataStream& s);
    void Refresh();
    void Unload();

    CCampaignCluster* FindCluster(const std::string& clusterName) const;
    CMissionNode* FindNode(const std::string& nodeName) const;
    CMissionNode* NodeAt(int x, int y) const;
    CCampaignCluster* ClusterAt(int x, int y) const;
    bool IsOverSymbol(const CCampaignCluster& cluster, int x, int y) const;
    void ClampScroll();
    void ResetMapScroll();

    // Progress and hints (progress.cpp, hints.cpp).
    void Evaluate();
    // The text key of the next hint that applies and is not yet seen, and its seen key; empty
    // when none applies.
    void FindNextHint(std::string& seenKey, std::string& textKey, std::vector<std::string>& alsoSeen);
    void ShowNextHint();
    void DialogButtonDepress(int dialogId, int button) override;

    // The screen (campaign_screen.cpp).
    void Enter(bool fromMenu);
    void Update();
    void Draw();
    void HandleMouseMove(int x, int y);
    void HandleMouseDown(int x, int y);
    void HandleMouseUp(int x, int y, int clickCount);
    void KeyDown(int key);
    void KeyUp(int key);

    // Missions (missions.cpp).
    void QueueMission(CMissionNode* node);
    bool QueueSingleRoom(const std::string& path);
    // False when the node's room does not exist: nothing started.
    bool StartMission(CMissionNode* node, bool restart);
    void LeaveRoom(bool solved, bool keepSounds);
    void RestartRoom();
    void DrawLoadingScreen(const CMissionNode& node);
    void DrawSendingOverlay();

    std::string name;
    CCampaignHost* host = nullptr;
    std::vector<std::unique_ptr<CCampaignCluster>> clusters;
    int rootX = 0, rootY = 0;
    // Nanoseconds; 0 for the built-in campaign and for a packed map.
    long long mapFileTime = 0;

    int tick = 0;
    float scrollX = 0, scrollY = 0;
    float originX = 0, originY = 0;
    int mouseX = 0, mouseY = 0, prevMouseX = 0, prevMouseY = 0;
    bool dragging = false;
    float dragDistance = 0;
    bool keyUp = false, keyDown = false, keyLeft = false, keyRight = false;
    float velocityX = 0, velocityY = 0;
    int hintTime = 0;

    std::unique_ptr<CImage> background, jokerImage, returnImage;
    // Whether every pixel of the background, as loaded, is opaque: then a frame copies it.
    bool backgroundOpaque = false;

    std::deque<CMissionNode*> playQueue, replayQueue;
    std::vector<std::unique_ptr<CMissionNode>> temporaryNodes;

    int starsGained = 0, starsTotal = 0;
    int jokerCount = 0;
    std::map<int, CMissionNode*> jokerPlacements;
    int draggedJoker = 0;

    bool loadingScreenDrawn = false;
    bool sendingActive = false, sendingOverlayDrawn = false, sendingFinished = false, messageOpen = false;
    CRoomStats* sendingRecord = nullptr;
    bool firstEntry = false;
    bool goToMenu = false;
    // The map failed to load and the player has not been told yet.
    bool mapRefusalPending = false;
    std::string scrollProfile;

private:
    void MapUpdate();
    // One step of the automatic sending; true when a failed login ends the update.
    bool SendResultStep();
    void DrawReturnButton(float blink);
    bool DrawStarCounter(float blink);
    void DrawJokers(float blink);
    void DrawBackground(int screenW, int screenH);
    void DrawToolTips();
    void ShowSendingMessage(const std::string& text);
    void TellMapRefusal();
    bool IsOverFreeJoker(int x, int y, int* joker) const;
    void DropTemporaryNodesNotInUse();
};

// Deletes the images shared by every mission drawing; they load again on their next use.
void FreeCampaignNodeImages();

// Drops the grid's global fade: no fade animation runs and the level is 0 (marked changed), so a
// mission starts with the grid hidden whatever the room before it showed.
void ResetFade();

// The campaign the room view holds, or null.
extern CCampaign* g_Campaign;
// The mission being played, or null.
extern CMissionNode* g_CurrentMissionNode;
// Clusters take the image generation step in turns: loading (and the waiting message) in one
// frame, generation in the next.
extern bool g_ClusterGenerationStep;
