// Runs the online service's local stand-in (online_standin.py) over HTTPS on loopback, with a
// certificate authority made for the run.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

// A helper script of the tests, running as a child process that tells its port through a file.
class StandInProcess {
public:
    StandInProcess() = default;
    ~StandInProcess();
    StandInProcess(const StandInProcess&) = delete;
    StandInProcess& operator=(const StandInProcess&) = delete;
    // Starts "python3 <script> <args> --port-file <portFile>" and waits for the port; false on failure.
    bool Start(const std::string& script, std::vector<std::string> args, const std::filesystem::path& portFile);
    int Port() const { return port_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// A local HTTP proxy that tunnels to loopback after checking Basic credentials.
class ProxyStandIn {
public:
    ProxyStandIn(const std::filesystem::path& folder, const std::string& user, const std::string& password);
    bool Running() const { return process_.Port() > 0; }
    int Port() const { return process_.Port(); }
    // One line a request: the request line, a tab, and "good", "bad" or "none" for its credentials.
    std::vector<std::string> Requests() const;

private:
    std::filesystem::path folder_;
    StandInProcess process_;
};

class OnlineStandIn {
public:
    // `rightName`: the server certificate names the loopback address (else another host).
    explicit OnlineStandIn(const std::filesystem::path& folder, bool rightName = true);
    bool Running() const { return port_ > 0; }
    int Port() const { return port_; }
    const std::filesystem::path& AuthorityFile() const { return caFile_; }

    // How the stand-in gives an answer.
    enum class Delivery {
        whole,    // the body with its length
        stall,    // the headers at once, the body after a silence of 20 seconds
        endless,  // the headers and bytes without end
    };
    // The answer to requests of a path.
    void Answer(const std::string& path, const std::string& body, int status = 200,
                Delivery delivery = Delivery::whole);
    // The requests received so far, one JSON text each.
    std::vector<std::string> Requests() const;

private:
    void WriteAnswers() const;

    std::filesystem::path folder_;
    std::filesystem::path caFile_;
    struct SCannedAnswer {
        int status;
        std::string body;
        Delivery delivery;
    };
    std::vector<std::pair<std::string, SCannedAnswer>> answers_;
    StandInProcess process_;
    int port_ = 0;
};

// The form field's first value as the stand-in decoded it, from one request's JSON text.
std::string FormField(const std::string& requestJson, const std::string& name);

}  // namespace test
