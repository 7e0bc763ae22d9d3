// The one history of room states: restart, unlimited undo and saved positions.
//
// It keeps a full copy of the active room as it was loaded (without element trees) and, for every
// undo step, a snapshot of the room's dynamic state, the newest first. Stepping back rebuilds the
// room from the initial copy and one snapshot. It also counts the live rooms, so that the initial
// copy goes with the last other room.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

class CRoom;
class CStrDataStream;

// Set while the history copies the active room: copied representations get no element trees.
extern bool g_RoomCopyInProgress;

class CRoomHistory {
public:
    // Snapshots kept before the older part is thinned, and how many thinning removes.
    static constexpr int kMaxSnapshots = 2000;
    static constexpr int kThinnedAway = 666;

    CRoomHistory() = default;
    ~CRoomHistory();
    CRoomHistory(const CRoomHistory&) = delete;
    CRoomHistory& operator=(const CRoomHistory&) = delete;

    void AddRoom() { ++liveRooms; }
    void ReleaseRoom();
    void SetInitial();
    void Snapshot();
    int DropNewest();
    void Clear();
    bool StepBack(int steps);
    bool StepForward() const { return position > 0; }
    void LoadSavedPosition(int index, bool fromList);
    // Saved positions of the active profile's current record (saved_positions.cpp).
    bool SaveNewPosition();
    void DeleteSavedPosition(int index);
    // Deletes the initial copy and every snapshot; run before the caches and the script host go.
    void Shutdown();

    int GetLiveRooms() const { return liveRooms; }
    const CRoom* GetInitialRoom() const { return initialRoom.get(); }
    int GetSnapshotsCount() const { return int(snapshots.size()); }
    int GetPosition() const { return position; }
    const CStrDataStream& GetSnapshot(int k) const { return *snapshots[size_t(k)]; }

private:
    void KeepInitialCurrent();
    void Thin();

    int32_t liveRooms = 0;
    // Its destructor calls back into ReleaseRoom: resetting nulls the pointer before deleting.
    std::unique_ptr<CRoom> initialRoom;
    std::deque<std::unique_ptr<CStrDataStream>> snapshots;
    int32_t position = 0;
};

extern CRoomHistory& g_RoomHistory;
