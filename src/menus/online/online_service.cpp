/*
 * Turns each call of COnlineService into one blocking libcurl request and its answer into an
 * EOnlineResult. OpenSession makes a configured handle, PostForm or PostSolution adds the address
 * and the body, and Perform runs it and frees it. Login has to come first, because
 * ParseLoginAnswer stores the session identifier in g_OnlineSessionId, which the other requests
 * send along. A transfer that fails gives or_cannot_connect, and an answer that fits no expected
 * form gives or_server_error.
 */
#include "menus/online/online_service.h"

#include <curl/curl.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "app/settings.h"
#include "menus/profile/profile.h"

std::string g_OnlineSessionId;

namespace {

constexpr long kHttpErrorStatus = 400;

struct SCurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlHandle = std::unique_ptr<CURL, SCurlDeleter>;

// atoi that saturates instead of overflowing.
int SaturatingAtoi(const std::string& text) {
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

std::string ServiceUrl(const std::string& path) {
    return "https://" + (g_Settings ? g_Settings->serverAddress : std::string()) + path;
}

// `transferred` tells only that libcurl completed the exchange; an error page from the server
// counts as transferred too. `status` stays 0 when no response code arrived.
struct SAnswer {
    bool transferred = false;
    long status = 0;
    std::string body;
};

// Runs the prepared request and always releases the handle.
SAnswer Perform(CurlHandle handle, COnlineService::SResponse& response) {
    // The handle is taken by value, so it is closed by the time the caller's statement ends. The
    // response has to outlive it, since libcurl writes into that object during the transfer.
    SAnswer answer;
    answer.transferred = curl_easy_perform(handle.get()) == CURLE_OK;
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &answer.status);
    answer.body = response.text;
    return answer;
}

// A form POST of "name=value" pairs, each value percent-encoded.
SAnswer PostForm(void* session, COnlineService::SResponse& response, const std::string& path,
                 const std::vector<std::pair<std::string, std::string>>& fields) {
    // Takes ownership of the raw handle at once, so it is released on every way out.
    CurlHandle handle(static_cast<CURL*>(session));
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty())
            body += '&';
        // Only the value is encoded; names go in as they are. The pair "profile" and "A&B" becomes
        // "profile=A%26B", so the "&" cannot start a new field.
        body += name + "=" + FormEncode(value);
    }
    std::string url = ServiceUrl(path);
    curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
    // libcurl keeps this pointer and does not copy the data, so `body` must live unchanged until
    // Perform returns.
    curl_easy_setopt(handle.get(), CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_POSTFIELDSIZE, long(body.size()));
    return Perform(std::move(handle), response);
}

}  // namespace

COnlineService::~COnlineService() {
    std::fill(proxyCredentials.begin(), proxyCredentials.end(), '\0');
}

size_t COnlineService::WriteCallback(char* data, size_t size, size_t count, void* response) {
    auto& r = *static_cast<SResponse*>(response);
    size_t bytes = size * count;
    // Taking less than was handed ends the transfer with a write error.
    if (bytes > r.limit - std::min(r.limit, r.text.size()))
        return 0;
    r.text.append(data, bytes);
    return bytes;
}

// The caller owns the returned handle and must close it; `void*` keeps the libcurl type out of the
// header. `response` is stored by address, so it has to outlive the handle.
void* COnlineService::OpenSession(SResponse& response) {
    // Runs once per process, at the first request. If it fails, the result is kept and every later
    // request reports or_cannot_connect.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        return nullptr;
    CURL* handle = curl_easy_init();
    if (!handle)
        return nullptr;
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &COnlineService::WriteCallback);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &response);
    response.limit = limits.answerBytes;
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMilliseconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, limits.requestMilliseconds);
    // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Verification stays on; answers are never followed elsewhere.
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    // This libcurl does not read the variable by itself.
    if (const char* caFile = std::getenv("SSL_CERT_FILE"); caFile && *caFile)
        curl_easy_setopt(handle, CURLOPT_CAINFO, caFile);
    if (!g_Settings)
        return handle;
    const CGameSettings& s = *g_Settings;
    // The cast matters: curl_easy_setopt is variadic and reads a long here, so a narrower integer
    // would be passed wrongly.
    curl_easy_setopt(handle, CURLOPT_PORT, long(s.serverPort));
    if (!s.proxyHost.empty() && s.useProxy) {
        curl_easy_setopt(handle, CURLOPT_PROXY, s.proxyHost.c_str());
        curl_easy_setopt(handle, CURLOPT_PROXYPORT, long(s.proxyPort));
        curl_easy_setopt(handle, CURLOPT_PROXYTYPE, long(CURLPROXY_HTTP));
        if (!s.proxyUser.empty()) {
            // libcurl decodes %XX in these credentials: both parts are encoded so that any text survives.
            proxyCredentials = FormEncode(s.proxyUser) + ":" + FormEncode(s.proxyPasswd);
            curl_easy_setopt(handle, CURLOPT_PROXYUSERPWD, proxyCredentials.c_str());
            // Lets libcurl choose among the authentication methods that the proxy offers.
            curl_easy_setopt(handle, CURLOPT_PROXYAUTH, long(CURLAUTH_ANY));
        }
    }
    return handle;
}

EOnlineResult COnlineService::Login(std::string& serviceProfileName) {
    SResponse response;
    void* session = OpenSession(response);
    if (!session)
        return or_cannot_connect;
    std::string name = g_Settings ? g_Settings->onLineName : std::string();
    std::string password = g_Settings ? g_Settings->onLinePasswd : std::string();
    SAnswer answer = PostForm(session, response, "/_clientlogin.php",
                              {{"username", name}, {"pass", password}, {"profile", ActiveProfileName()}});
    std::fill(password.begin(), password.end(), '\0');
    if (!answer.transferred)
        return or_cannot_connect;
    // Sets or clears g_OnlineSessionId as a side effect, and the checks below depend on that. When
    // the transfer failed, this is not reached and the earlier identifier stays.
    std::string status = ParseLoginAnswer(answer.body);
    if (status == "ok" && !g_OnlineSessionId.empty())
        return or_logged_in;
    if (status == "not_logged_in")
        return or_not_logged_in;
    // An "ok" without an identifier ends up here as well. The cases below need a session:
    // ResetProfile sends the identifier, so this test has to come before it.
    if (g_OnlineSessionId.empty())
        return or_server_error;
    // The service has no profile for this login yet, so it is named after the active one straight
    // away; the login counts only if that works.
    if (status == "new_profile")
        return ResetProfile() == or_profile_reset ? or_logged_in : or_server_error;
    const std::string badProfile = "bad_profile";
    // Expects the word, one separator of any kind and at least one more character. For
    // "bad_profile;Ann" the word has 11 characters, so the name starts at index 12 and "Ann" is
    // returned.
    if (status.size() > badProfile.size() + 1 && status.compare(0, badProfile.size(), badProfile) == 0) {
        serviceProfileName = status.substr(badProfile.size() + 1);
        return or_bad_profile;
    }
    return or_server_error;
}

EOnlineResult COnlineService::ResetProfile() {
    SResponse response;
    void* session = OpenSession(response);
    if (!session)
        return or_cannot_connect;
    SAnswer answer = PostForm(session, response, "/_resetprofile.php",
                              {{"newname", ActiveProfileName()}, {"PHPSESSID", g_OnlineSessionId}});
    if (!answer.transferred)
        return or_cannot_connect;
    // The whole body must match: even a trailing line break makes it or_server_error.
    return answer.body == "ok" ? or_profile_reset : or_server_error;
}

// Leaves g_OnlineSessionId untouched, whatever the outcome.
EOnlineResult COnlineService::Logout() {
    SResponse response;
    void* session = OpenSession(response);
    if (!session)
        return or_cannot_connect;
    SAnswer answer = PostForm(session, response, "/_logout.php", {{"PHPSESSID", g_OnlineSessionId}});
    if (!answer.transferred)
        return or_cannot_connect;
    return answer.body == "ok" ? or_logged_out : or_server_error;
}

EOnlineResult COnlineService::PostSolution(const SSolutionItem& item) {
    SResponse response;
    CurlHandle handle(static_cast<CURL*>(OpenSession(response)));
    if (!handle)
        return or_cannot_connect;
    // Freed when this method returns, which is after Perform has closed the handle that refers to
    // it. The same holds for `headers`: libcurl copies neither, so both must exist during the
    // transfer.
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> form(curl_mime_init(handle.get()), &curl_mime_free);
    curl_mimepart* id = curl_mime_addpart(form.get());
    curl_mime_name(id, "PHPSESSID");
    curl_mime_data(id, g_OnlineSessionId.data(), g_OnlineSessionId.size());
    // The encrypted solution is arbitrary bytes: its exact length is given.
    curl_mimepart* file = curl_mime_addpart(form.get());
    curl_mime_name(file, "userfile");
    curl_mime_filename(file, item.roomName.c_str());
    curl_mime_data(file, item.encryptedSolution.data(), item.encryptedSolution.size());
    // A header name with nothing after the colon removes that header, so libcurl does not announce
    // the body with "Expect: 100-continue" and wait for a reply.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(curl_slist_append(nullptr, "Expect:"),
                                                                        &curl_slist_free_all);
    std::string url = ServiceUrl("/_post.php");
    curl_easy_setopt(handle.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle.get(), CURLOPT_MIMEPOST, form.get());
    curl_easy_setopt(handle.get(), CURLOPT_HTTPHEADER, headers.get());
    SAnswer answer = Perform(std::move(handle), response);
    if (!answer.transferred)
        return or_cannot_connect;
    if (answer.body == "solver_ok")
        return or_solution_accepted;
    if (answer.body == "solver_ko")
        return or_solution_rejected;
    return or_server_error;
}

EOnlineResult COnlineService::DownloadRoomList(std::vector<SRoomListEntry>& list) {
    SResponse response;
    void* session = OpenSession(response);
    if (!session)
        return or_cannot_connect;
    SAnswer answer = PostForm(session, response, "/_roomlist.php", {{"PHPSESSID", g_OnlineSessionId}});
    if (!answer.transferred)
        return or_cannot_connect;
    // Cleared only after a completed transfer: on or_cannot_connect the caller's list keeps its
    // contents, while on or_server_error it may hold the records read before the break.
    list.clear();
    // An error page is no room list, even an empty one.
    if (answer.status >= kHttpErrorStatus || answer.body == "not_logged_in")
        return or_server_error;
    return ParseRoomList(answer.body, list) ? or_room_list : or_server_error;
}

std::string ParseLoginAnswer(const std::string& answer) {
    // The last ';' separates, so the status may contain others: "bad_profile;Ann;77" gives the
    // status "bad_profile;Ann" and the identifier "77". An answer without one clears the
    // identifier, so an old session is not used after a refused login.
    size_t semicolon = answer.rfind(';');
    if (semicolon == std::string::npos) {
        g_OnlineSessionId.clear();
        return answer;
    }
    g_OnlineSessionId = answer.substr(semicolon + 1);
    return answer.substr(0, semicolon);
}

bool ParseRoomList(const std::string& answer, std::vector<SRoomListEntry>& list) {
    std::string fields[3];
    int current = 0;
    for (char c : answer) {
        if (c != ';') {
            fields[current] += c;
            continue;
        }
        // The third ';' completes a record: "Cave;12;3;" is stored as 12 moves and 3 stars.
        // `current` returns to 0 right after, so the index stays within the three fields.
        if (++current < 3)
            continue;
        list.push_back({fields[0], SaturatingAtoi(fields[1]), SaturatingAtoi(fields[2])});
        for (auto& f : fields)
            f.clear();
        current = 0;
    }
    // Only text left in a field makes a record unfinished: ";;" is an empty list.
    return fields[0].empty() && fields[1].empty() && fields[2].empty();
}

std::string FormEncode(const std::string& value) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Must be unsigned: a byte above 127 read as a negative char would index outside `hex`.
    // Encoding goes byte by byte, so 0xE9 becomes "%E9", from 14 and 9.
    for (unsigned char c : value) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
