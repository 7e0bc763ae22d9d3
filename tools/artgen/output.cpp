/*
 * Saves images, text and files made by callbacks below one root folder and keeps account of the
 * results. Each save has Prepare create the parent folders, then writes, then passes the outcome
 * to Record, which lists the name or counts a failure. A mutex guards the list and the count,
 * while drawing and writing run outside it.
 */
#include "output.h"

#include "jpeg.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>

namespace artgen {

// Pads to four digits: 7 gives "folder/0007.png", while 12345 keeps all five.
std::string FrameName(const std::string& folder, int number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number);
    return folder + "/" + digits + ".png";
}

Output::Output(std::filesystem::path root) : mRoot(std::move(root)) {}

std::filesystem::path Output::Prepare(const std::string& relativePath) {
    std::filesystem::path path = mRoot / relativePath;
    // A folder that cannot be created is not reported here; the write that follows fails and is
    // recorded.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return path;
}

void Output::Record(const std::string& relativePath, bool ok) {
    std::lock_guard lock(mMutex);
    if (ok) {
        mWritten.push_back(relativePath);
    } else {
        ++mFailures;
        std::cerr << "qp2_artgen: cannot write " << relativePath << "\n";
    }
}

void Output::SavePng(const std::string& relativePath, const Surface& image) {
    Record(relativePath, image.WritePng(Prepare(relativePath).string()));
}

void Output::SaveJpeg(const std::string& relativePath, const Surface& image) {
    Record(relativePath, WriteJpeg(image, Prepare(relativePath).string()));
}

void Output::SaveText(const std::string& relativePath, const std::string& text) {
    std::ofstream file(Prepare(relativePath), std::ios::binary | std::ios::trunc);
    file << text;
    // Closing first flushes the buffer, so a late write error still shows in the stream state
    // tested below.
    file.close();
    Record(relativePath, static_cast<bool>(file));
}

void Output::SaveWith(const std::string& relativePath, const std::function<bool(const std::filesystem::path&)>& write) {
    Record(relativePath, write(Prepare(relativePath)));
}

void Output::SaveFrames(const std::string& folder, int first, int last, const std::function<Surface(int)>& frame) {
    // Both ends are included; first > last writes nothing.
    for (int number = first; number <= last; ++number)
        SavePng(FrameName(folder, number), frame(number));
}

std::vector<std::string> Output::Written() const {
    std::lock_guard lock(mMutex);
    // Sorting a copy makes the result independent of the order in which threads finished.
    std::vector<std::string> sorted = mWritten;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

size_t Output::Failures() const {
    std::lock_guard lock(mMutex);
    return mFailures;
}

}  // namespace artgen
