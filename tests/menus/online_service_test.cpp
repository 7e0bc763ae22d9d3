// The online client against a local HTTPS stand-in of the service.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/settings.h"
#include "menus/online/online_service.h"
#include "menus/profile/profile.h"
#include "online_standin.h"
#include "support/temp_dir.h"

namespace {

std::string Base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size())
            n |= uint8_t(bytes[i + 2]);
        out += digits[(n >> 18) & 63];
        out += digits[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? digits[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Proxies of the environment would carry the requests elsewhere.
        for (const char* v : {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(v);
        settings.serverAddress = "127.0.0.1/q2";
        settings.onLineName = "diver";
        // Holds characters with a meaning in a form body. Sent unencoded, '&' would end the value
        // and "%41" would arrive as "A".
        settings.onLinePasswd = "pass word&=%41";
        // The identifier is a global, so one left by an earlier test would otherwise still be set
        // here.
        g_OnlineSessionId.clear();
    }
    void Serve(bool rightName = true) {
        standIn = std::make_unique<test::OnlineStandIn>(dir.path() / "standin", rightName);
        ASSERT_TRUE(standIn->Running()) << "the stand-in did not start (python3 and openssl are needed)";
        settings.serverPort = standIn->Port();
        setenv("SSL_CERT_FILE", standIn->AuthorityFile().c_str(), 1);
    }
    void TearDown() override { unsetenv("SSL_CERT_FILE"); }

    test::TempDir dir;
    CGameSettings settings;
    std::unique_ptr<test::OnlineStandIn> standIn;
};

}  // namespace

// The answer is split at its last semicolon: "a;b;c" gives the status "a;b" and the identifier
// "c". An answer without a semicolon clears the identifier, which the starting value "old" makes
// visible.
TEST(OnlineAnswers, LoginAnswerSetsTheSessionIdentifier) {
    struct Case {
        const char* answer;
        const char* status;
        const char* id;
    } cases[] = {{"ok;abc", "ok", "abc"},
                 {"ok;", "ok", ""},
                 {"ok", "ok", ""},
                 {"a;b;c", "a;b", "c"},
                 {"not_logged_in;x", "not_logged_in", "x"}};
    for (const auto& c : cases) {
        g_OnlineSessionId = "old";
        EXPECT_EQ(ParseLoginAnswer(c.answer), c.status) << c.answer;
        EXPECT_EQ(g_OnlineSessionId, c.id) << c.answer;
    }
}

TEST(OnlineAnswers, RoomListRecords) {
    std::vector<SRoomListEntry> list;
    // A record ends at its third semicolon, not at a line break, so the newline stays part of the
    // second name. Its empty number fields read as 0.
    EXPECT_TRUE(ParseRoomList("Cave;12;3;Reef\n;;;", list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Cave");
    EXPECT_EQ(list[0].moves, 12);
    EXPECT_EQ(list[0].stars, 3);
    EXPECT_EQ(list[1].name, "Reef\n");
    EXPECT_EQ(list[1].moves, 0);
    // Only text left in a field of an unfinished record makes the answer an error; complete records stay.
    struct Case {
        const char* answer;
        bool complete;
        size_t entries;
    };
    const Case cases[] = {
        {"Cave;12;3;Reef;7;", false, 1},
        {"Cave;12;3;Reef", false, 1},
        {"Cave;12;3;;;", true, 1},
        {";;", true, 0},
        {";", true, 0},
        {"", true, 0},
    };
    for (const Case& c : cases) {
        list.clear();
        EXPECT_EQ(ParseRoomList(c.answer, list), c.complete) << c.answer;
        EXPECT_EQ(list.size(), c.entries) << c.answer;
    }
    // The last case above left the list empty, so this record is at index 0.
    EXPECT_TRUE(ParseRoomList("Big;99999999999;-99999999999;", list));
    EXPECT_EQ(list[0].moves, INT_MAX) << "numbers saturate";
    EXPECT_EQ(list[0].stars, INT_MIN);
    // Encoding works byte by byte: a space becomes %20 rather than '+', the two UTF-8 bytes of the
    // accented letter become %C3%A9, and '~' stays as it is.
    EXPECT_EQ(FormEncode("a b&c=d%é~"), "a%20b%26c%3Dd%25%C3%A9~");
}

// Walks through one whole session and then reads what the server received. Login comes first
// because the later requests carry the identifier it returns.
TEST_F(OnlineTest, ConversationSendsEncodedFormsAndExactSolutionBytes) {
    Serve();
    standIn->Answer("/q2/_clientlogin.php", "ok;SID42");
    standIn->Answer("/q2/_roomlist.php", "Cave;10;2;");
    standIn->Answer("/q2/_post.php", "solver_ok");
    standIn->Answer("/q2/_logout.php", "ok");
    COnlineService service;
    std::string serviceName;
    ASSERT_EQ(service.Login(serviceName), or_logged_in);
    EXPECT_EQ(g_OnlineSessionId, "SID42");
    std::vector<SRoomListEntry> list;
    EXPECT_EQ(service.DownloadRoomList(list), or_room_list);
    ASSERT_EQ(list.size(), 1u);
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once. The line break and the 0xFF byte show whether the upload alters binary data.
    std::string encrypted("\0\x01*ab\r\n\xff", 8);
    EXPECT_EQ(service.PostSolution({"Cave", encrypted}), or_solution_accepted);
    EXPECT_EQ(service.Logout(), or_logged_out);
    EXPECT_EQ(g_OnlineSessionId, "SID42") << "logging out keeps the identifier";

    std::vector<std::string> requests = standIn->Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(test::FormField(requests[0], "username"), "diver");
    EXPECT_EQ(test::FormField(requests[0], "pass"), "pass word&=%41") << "values arrive exactly as typed";
    EXPECT_EQ(test::FormField(requests[1], "PHPSESSID"), "SID42");
    // The requests are logged in the order they were sent, so index 2 is the posted solution. Its
    // file name is logged as plain text, its content and the identifier as Base64.
    EXPECT_NE(requests[2].find("\"filename\": \"Cave\""), std::string::npos) << requests[2];
    EXPECT_NE(requests[2].find(Base64(encrypted)), std::string::npos) << requests[2];
    EXPECT_NE(requests[2].find(Base64("SID42")), std::string::npos);
    // The post must not ask the server for a "100 Continue" before it sends its body.
    EXPECT_EQ(requests[2].find("100-continue"), std::string::npos);
}

// The status has to match exactly, and "ok" needs an identifier with it: "ok;" and "ok\n;abc" are
// both server errors. A new profile triggers a second request that must be answered "ok" before
// the login counts. For a bad profile the name after the space is handed back, and without a name
// the answer is an error.
TEST_F(OnlineTest, LoginOutcomes) {
    Serve();
    struct Case {
        const char* answer;
        const char* resetAnswer;
        EOnlineResult result;
        const char* serviceName;
    } cases[] = {
        {"ok;abc", "", or_logged_in, ""},
        {"ok;", "", or_server_error, ""},
        {"ok\n;abc", "", or_server_error, ""},
        {"not_logged_in", "", or_not_logged_in, ""},
        {"new_profile;id7", "ok", or_logged_in, ""},
        {"new_profile;id7", "no", or_server_error, ""},
        {"bad_profile Bob;id8", "", or_bad_profile, "Bob"},
        {"bad_profile;id8", "", or_server_error, ""},
        {"bad_profile ;id8", "", or_server_error, ""},
    };
    for (const auto& c : cases) {
        standIn->Answer("/q2/_clientlogin.php", c.answer);
        standIn->Answer("/q2/_resetprofile.php", c.resetAnswer);
        COnlineService service;
        std::string serviceName;
        EXPECT_EQ(service.Login(serviceName), c.result) << c.answer;
        EXPECT_EQ(serviceName, c.serviceName) << c.answer;
    }
    std::vector<std::string> requests = standIn->Requests();
    auto reset = std::find_if(requests.begin(), requests.end(),
                              [](const std::string& r) { return r.find("_resetprofile") != std::string::npos; });
    ASSERT_NE(reset, requests.end());
    // The reset request carries the identifier that came with the "new_profile" answer just before
    // it.
    EXPECT_EQ(test::FormField(*reset, "PHPSESSID"), "id7");
}

TEST_F(OnlineTest, ErrorPagesAndUnexpectedAnswers) {
    Serve();
    standIn->Answer("/q2/_roomlist.php", "", 500);
    standIn->Answer("/q2/_post.php", "solver_ok\n");
    COnlineService service;
    std::vector<SRoomListEntry> list = {{"kept", 1, 1}};
    EXPECT_EQ(service.DownloadRoomList(list), or_server_error);
    EXPECT_EQ(service.PostSolution({"Cave", "x"}), or_server_error);
    // As a room list this text is an unfinished record, so it counts as a server error. The answer
    // did arrive, and the old entry is gone afterwards, unlike after a failed transfer.
    standIn->Answer("/q2/_roomlist.php", "not_logged_in");
    EXPECT_EQ(service.DownloadRoomList(list), or_server_error);
    EXPECT_TRUE(list.empty());
}

// Takes the two certificate checks one at a time: first a known authority with a certificate for
// another host, then an authority that is no longer known.
TEST_F(OnlineTest, UntrustedOrMisnamedServiceIsNeverSpokenTo) {
    Serve(/*rightName=*/false);
    standIn->Answer("/q2/_clientlogin.php", "ok;abc");
    COnlineService service;
    std::string name;
    EXPECT_EQ(service.Login(name), or_cannot_connect) << "the certificate names another host";
    unsetenv("SSL_CERT_FILE");
    EXPECT_EQ(service.Login(name), or_cannot_connect) << "the authority is not trusted";
    // Both attempts ended before any request was logged, so the name and password were not sent.
    EXPECT_TRUE(standIn->Requests().empty());
    settings.serverPort = 1;  // nothing listens there
    EXPECT_EQ(service.Logout(), or_cannot_connect);
}

TEST_F(OnlineTest, AuthenticatingProxyGetsCredentialsAsTyped) {
    Serve();
    standIn->Answer("/q2/_clientlogin.php", "ok;viaProxy");
    // A user and password holding the characters that the credential text would otherwise spoil.
    test::ProxyStandIn proxy(dir.path() / "proxy", "ann:e", "p%41 ss@x");
    ASSERT_TRUE(proxy.Running());
    settings.useProxy = true;
    settings.proxyHost = "127.0.0.1";
    settings.proxyPort = proxy.Port();
    settings.proxyUser = "ann:e";
    settings.proxyPasswd = "p%41 ss@x";
    COnlineService service;
    std::string name;
    EXPECT_EQ(service.Login(name), or_logged_in);
    EXPECT_EQ(g_OnlineSessionId, "viaProxy");
    std::vector<std::string> seen = proxy.Requests();
    ASSERT_FALSE(seen.empty());
    // The proxy's log line ends in a tab and its verdict on the credentials; the newest line is
    // the one for this login.
    EXPECT_NE(seen.back().find("\tgood"), std::string::npos) << seen.back();

    // A refusal by the proxy is reported like any other failed connection, not as a failed login.
    settings.proxyPasswd = "wrong";
    EXPECT_EQ(service.Login(name), or_cannot_connect);
    settings.useProxy = false;  // a proxy that is set up but switched off is not used
    EXPECT_EQ(service.Login(name), or_logged_in);
}

// Offers 8, then 2, then 1 byte against a limit of 10. The first two calls fill it exactly; the
// third takes nothing and leaves the text at 10 bytes.
TEST(OnlineAnswers, AnAnswerStopsAtItsLimit) {
    COnlineService::SResponse response;
    response.limit = 10;
    char bytes[8] = "abcdefg";
    EXPECT_EQ(COnlineService::WriteCallback(bytes, 1, 8, &response), 8u);
    EXPECT_EQ(COnlineService::WriteCallback(bytes, 1, 2, &response), 2u) << "up to the limit is taken";
    EXPECT_EQ(COnlineService::WriteCallback(bytes, 1, 1, &response), 0u) << "past it the transfer ends";
    EXPECT_EQ(response.text.size(), 10u);
}

TEST_F(OnlineTest, StallingOrEndlessServiceFailsTheRequest) {
    Serve();
    // A complete record list one byte past the limit, and one that just fits.
    std::string record = "Cave;12;3;";
    // The division rounds down, so the text holds whole 10-byte records and stays within the
    // limit. It is filled with blanks first and then overwritten record by record.
    std::string tooLong(SOnlineLimits::kAnswerBytes / record.size() * record.size(), ' ');
    for (size_t at = 0; at < tooLong.size(); at += record.size())
        tooLong.replace(at, record.size(), record);
    std::string fits = tooLong;
    tooLong += "R;1;2;";
    // Sets the length to exactly one byte past the limit, whatever the remainder of the division
    // was.
    tooLong.resize(SOnlineLimits::kAnswerBytes + 1, ';');
    std::vector<SRoomListEntry> list = {{"kept", 1, 1}};
    COnlineService service;
    standIn->Answer("/q2/_roomlist.php", tooLong);
    EXPECT_EQ(service.DownloadRoomList(list), or_cannot_connect);
    ASSERT_EQ(list.size(), 1u) << "a failed request leaves the list";
    standIn->Answer("/q2/_roomlist.php", fits);
    EXPECT_EQ(service.DownloadRoomList(list), or_room_list);
    // Each record is 10 bytes, so the number of entries follows from the length, and the entry
    // "kept" is not among them.
    EXPECT_EQ(list.size(), fits.size() / record.size());

    standIn->Answer("/q2/_roomlist.php", "", 200, test::OnlineStandIn::Delivery::endless);
    // The successful download replaced the list, so the marker is put back to show that the next
    // failure leaves it alone.
    list = {{"kept", 1, 1}};
    EXPECT_EQ(service.DownloadRoomList(list), or_cannot_connect);
    EXPECT_EQ(list.size(), 1u);

    // The answer would come, whole, long after the time a request has.
    SOnlineLimits quick;
    quick.requestMilliseconds = 300;
    COnlineService impatient(quick);
    standIn->Answer("/q2/_clientlogin.php", "ok;late", 200, test::OnlineStandIn::Delivery::stall);
    standIn->Answer("/q2/_post.php", "solver_ok", 200, test::OnlineStandIn::Delivery::stall);
    std::string name;
    EXPECT_EQ(impatient.Login(name), or_cannot_connect);
    EXPECT_EQ(impatient.PostSolution({"Cave", "x"}), or_cannot_connect);
}
