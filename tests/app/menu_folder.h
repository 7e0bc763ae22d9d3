// A working folder for the menu dialog on its own: small blank pictures, among them the three
// without which the dialog does not start.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/image.h"

namespace test {

inline void WritePicture(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    Sexy::MemoryImage image(4, 4);
    ASSERT_TRUE(Sexy::WritePng(image, path.string()));
}

inline void WriteMenuPictures() {
    for (const char* required : {"Graphics/Iface/Slider/slider_thumb.png", "Graphics/Iface/LockSlider/slider_thumb.png",
                                 "Graphics/Iface/Dialog/dlg_component.png"})
        WritePicture(required);
}

}  // namespace test
