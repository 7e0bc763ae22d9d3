// Where generated files go: every file is written below one root folder and recorded, so that the run can
// list exactly what it made. Safe to use from several threads.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "surface.h"

namespace artgen {

class Output {
public:
    explicit Output(std::filesystem::path root);

    // relativePath uses "/" and is kept as given in the record (the game resolves names without regard to case).
    void SavePng(const std::string& relativePath, const Surface& image);
    void SaveJpeg(const std::string& relativePath, const Surface& image);
    void SaveText(const std::string& relativePath, const std::string& text);

    // A file that another program writes: `write` gets the full path and says whether it succeeded.
    void SaveWith(const std::string& relativePath, const std::function<bool(const std::filesystem::path&)>& write);

    // Frames first..last of a folder as "folder/%04d.png", drawn by frame(number).
    void SaveFrames(const std::string& folder, int first, int last, const std::function<Surface(int)>& frame);

    std::vector<std::string> Written() const;  // sorted
    size_t Failures() const;

private:
    std::filesystem::path Prepare(const std::string& relativePath);
    void Record(const std::string& relativePath, bool ok);

    std::filesystem::path mRoot;
    mutable std::mutex mMutex;
    std::vector<std::string> mWritten;
    size_t mFailures = 0;
};

std::string FrameName(const std::string& folder, int number);

}  // namespace artgen
