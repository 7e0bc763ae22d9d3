// The settings store that stands in for the per-user registry key: one file of mode 0600 below
// $XDG_CONFIG_HOME (or ~/.config), keeping named values of three kinds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

class SettingsStore {
public:
    using Value = std::variant<uint32_t, std::string, std::vector<uint8_t>>;

    // The file for `appName` below the configuration folder.
    static std::filesystem::path DefaultPath(const std::string& appName);

    explicit SettingsStore(std::filesystem::path file);

    // Reads the file; a missing or damaged file gives an empty store (damaged entries are dropped).
    void Load();
    // Writes the file atomically with mode 0600; false on failure.
    bool Save() const;

    std::optional<uint32_t> GetNumber(const std::string& name) const;
    std::optional<std::string> GetString(const std::string& name) const;
    std::optional<std::vector<uint8_t>> GetBinary(const std::string& name) const;
    void SetNumber(const std::string& name, uint32_t value);
    void SetString(const std::string& name, const std::string& value);
    void SetBinary(const std::string& name, const std::vector<uint8_t>& value);
    void Remove(const std::string& name);

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
};

}  // namespace platform
