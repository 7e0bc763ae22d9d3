// The client of the online service: blocking HTTPS form requests to log in, name the player's
// profile on the service, log out, post a solution and fetch the rooms whose solutions the service
// holds. Each request opens and closes its own session; the session identifier of the last login
// ties the requests of one conversation together.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum EOnlineResult {
    or_cannot_connect = 0,
    or_server_error = 1,
    or_logged_in = 2,
    or_not_logged_in = 3,
    or_bad_profile = 4,
    or_profile_reset = 5,
    or_room_list = 6,
    or_solution_accepted = 7,
    or_solution_rejected = 8,
    or_logged_out = 9,
};

struct SRoomListEntry {
    std::string name;
    int moves = 0;
    int stars = 0;
};

// A solution to post: the room name (sent as the file name) and its encrypted best solution.
struct SSolutionItem {
    std::string roomName;
    std::string encryptedSolution;
};

// How long a request may take and how much it may receive. A request runs on the game's thread, so
// these bound how long the game stands still and how much a hostile service can make it hold.
struct SOnlineLimits {
    // Reaching a service that answers at all takes well under this.
    static constexpr long kConnectMilliseconds = 10'000;
    // A whole request, connection included: a slow link still carries the longest room list in this
    // time, and a service that stalls frees the game after half a minute.
    static constexpr long kRequestMilliseconds = 30'000;
    // The longest answer is the room list, some tens of bytes a room: a megabyte is a list of many
    // thousand rooms.
    static constexpr size_t kAnswerBytes = size_t(1) << 20;

    long connectMilliseconds = kConnectMilliseconds;
    long requestMilliseconds = kRequestMilliseconds;
    size_t answerBytes = kAnswerBytes;
};

class COnlineService {
public:
    explicit COnlineService(const SOnlineLimits& limits = {}) : limits(limits) {}
    ~COnlineService();
    COnlineService(const COnlineService&) = delete;
    COnlineService& operator=(const COnlineService&) = delete;

    // `serviceProfileName` is filled only for or_bad_profile.
    EOnlineResult Login(std::string& serviceProfileName);
    EOnlineResult ResetProfile();
    EOnlineResult Logout();
    EOnlineResult PostSolution(const SSolutionItem& item);
    EOnlineResult DownloadRoomList(std::vector<SRoomListEntry>& list);

    // The received text of one request and the most it may hold.
    struct SResponse {
        std::string text;
        size_t limit = SOnlineLimits::kAnswerBytes;
    };
    // The libcurl write function: appends to the response (an SResponse); an answer that would grow
    // past its limit ends the transfer as failed.
    static size_t WriteCallback(char* data, size_t size, size_t count, void* response);

private:
    // A configured libcurl easy handle writing into `response`; null when none could be made.
    void* OpenSession(SResponse& response);

    SOnlineLimits limits;

    // Proxy credentials for the session, as libcurl reads them.
    std::string proxyCredentials;
};

// Session identifier of the last login; kept through logout.
extern std::string g_OnlineSessionId;

// Reads a login answer: sets g_OnlineSessionId and returns the status word before the last ';'.
std::string ParseLoginAnswer(const std::string& answer);
// Reads a room list answer ("name;moves;stars;" records); false when a record is unfinished, the
// complete records read before staying in the list.
bool ParseRoomList(const std::string& answer, std::vector<SRoomListEntry>& list);
// Percent-encodes a form value (everything but unreserved characters).
std::string FormEncode(const std::string& value);
