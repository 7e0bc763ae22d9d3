#include "online_standin.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace test {
namespace {

bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

}  // namespace

OnlineStandIn::OnlineStandIn(const std::filesystem::path& folder, bool rightName) : folder_(folder) {
    std::filesystem::create_directories(folder);
    std::string f = folder.string() + "/";
    caFile_ = f + "ca.pem";
    // With -nodes the keys are written without a passphrase, so openssl does not stop to ask for
    // one.
    std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
    std::ofstream(f + "ext.txt") << "subjectAltName=" << (rightName ? "DNS:localhost,IP:127.0.0.1" : "DNS:other.test")
                                 << "\n";
    // The order matters: the last command signs the request made by the second with the key and
    // certificate made by the first. The chain stops at the first failure.
    bool made = Run("openssl req -x509 " + ec + " -keyout " + f + "ca.key -out " + f +
                    "ca.pem -days 1 -subj /CN=StandInAuthority") &&
                Run("openssl req " + ec + " -keyout " + f + "server.key -out " + f + "server.csr -subj /CN=standin") &&
                Run("openssl x509 -req -in " + f + "server.csr -CA " + f + "ca.pem -CAkey " + f +
                    "ca.key -CAcreateserial -days 1 -out " + f + "server.pem -extfile " + f + "ext.txt");
    if (!made)
        return;
    // Written before the start so that the script finds a valid, still empty, set of answers.
    WriteAnswers();
    if (process_.Start("online_standin.py",
                       {"--cert", f + "server.pem", "--key", f + "server.key", "--answers", f + "answers.json", "--log",
                        f + "log.jsonl"},
                       folder / "port.txt"))
        port_ = process_.Port();
}

bool StandInProcess::Start(const std::string& script, std::vector<std::string> args,
                           const std::filesystem::path& portFile) {
    args.insert(args.begin(), {"python3", std::string(QP2_SOURCE_DIR) + "/tests/menus/" + script});
    args.push_back("--port-file");
    args.push_back(portFile.string());
    // These pointers lead into the strings of `args`, so they are taken after the last argument
    // was added; a growing vector could move the strings.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv.data(), environ) != 0) {
        pid_ = -1;
        return false;
    }
    // Polls up to 500 times, 10 milliseconds apart, so about 5 seconds. A file that is missing or
    // still empty fails to read and keeps the port at 0.
    for (int i = 0; i < 500 && port_ == 0; ++i) {
        std::ifstream in(portFile);
        if (!(in >> port_))
            port_ = 0;
        if (port_ == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return port_ > 0;
}

StandInProcess::~StandInProcess() {
    // The check matters because kill with -1 would signal every process it may reach. Waiting
    // afterwards reaps the child, so it has ended before the caller goes on.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

ProxyStandIn::ProxyStandIn(const std::filesystem::path& folder, const std::string& user, const std::string& password)
    : folder_(folder) {
    std::filesystem::create_directories(folder);
    process_.Start("proxy_standin.py",
                   {"--user", user, "--password", password, "--log", (folder / "proxy.log").string()},
                   folder / "port.txt");
}

std::vector<std::string> ProxyStandIn::Requests() const {
    std::vector<std::string> lines;
    std::ifstream log(folder_ / "proxy.log");
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

// A path has one entry: a second answer for it replaces the first, and either way the file is
// written anew.
void OnlineStandIn::Answer(const std::string& path, const std::string& body, int status, Delivery delivery) {
    for (auto& [p, answer] : answers_) {
        if (p == path) {
            answer = {status, body, delivery};
            WriteAnswers();
            return;
        }
    }
    answers_.push_back({path, {status, body, delivery}});
    WriteAnswers();
}

void OnlineStandIn::WriteAnswers() const {
    std::string json = "{";
    for (const auto& [path, answer] : answers_) {
        if (json.size() > 1)
            json += ",";
        // Indexed by the Delivery value, so the order must match that enum.
        static const char* modes[] = {"whole", "stall", "endless"};
        json += JsonString(path) + ":{\"status\":" + std::to_string(answer.status) +
                ",\"body\":" + JsonString(answer.body) + ",\"mode\":\"" + modes[int(answer.delivery)] + "\"}";
    }
    // The temporary stream is closed at the end of this statement, so the data is complete before
    // the rename. The rename swaps the file in one step, and the running script sees either the
    // old or the new answers, not half of them.
    std::ofstream(folder_ / "answers.json.part") << json << "}";
    std::filesystem::rename(folder_ / "answers.json.part", folder_ / "answers.json");
}

std::vector<std::string> OnlineStandIn::Requests() const {
    std::vector<std::string> lines;
    std::ifstream log(folder_ / "log.jsonl");
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

std::string FormField(const std::string& requestJson, const std::string& name) {
    // Fields are logged as "name": ["value"]; the tests' values hold no quotes.
    std::string key = "\"" + name + "\": [\"";
    // For "username" the search text is "username": [" and the result runs up to the next quote. A
    // missing field gives "<absent>", which a test can tell from an empty value.
    size_t at = requestJson.find(key);
    if (at == std::string::npos)
        return "<absent>";
    at += key.size();
    return requestJson.substr(at, requestJson.find('"', at) - at);
}

}  // namespace test
