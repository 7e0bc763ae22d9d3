// Runs the online service's local stand-in (online_standin.py) over HTTPS on loopback, with a
// certificate authority made for the run.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

class OnlineStandIn {
public:
    // `rightName`: the server certificate names the loopback address (else another host).
    explicit OnlineStandIn(const std::filesystem::path& folder, bool rightName = true);
    ~OnlineStandIn();
    bool Running() const { return port_ > 0; }
    int Port() const { return port_; }
    const std::filesystem::path& AuthorityFile() const { return caFile_; }

    // The answer to requests of a path.
    void Answer(const std::string& path, const std::string& body, int status = 200);
    // The requests received so far, one JSON text each.
    std::vector<std::string> Requests() const;

private:
    void WriteAnswers() const;

    std::filesystem::path folder_;
    std::filesystem::path caFile_;
    std::vector<std::pair<std::string, std::pair<int, std::string>>> answers_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// The form field's first value as the stand-in decoded it, from one request's JSON text.
std::string FormField(const std::string& requestJson, const std::string& name);

}  // namespace test
