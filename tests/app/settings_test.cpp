// Settings survive a restart, keep passwords out of the clear, and fall back to defaults on damage.
#include <gtest/gtest.h>

#include <fstream>

#include "app/settings.h"
#include "platform/files.h"
#include "platform/settings_store.h"
#include "support/temp_dir.h"

namespace {
// Only builds the path. No test here makes the cfg folder, so the first successful save has to
// bring it into being.
std::filesystem::path SettingsIn(const test::TempDir& dir) {
    return dir.path() / "cfg/settings.txt";
}
}  // namespace

TEST(Settings, EmptyStoreGivesTheDefaults) {
    test::TempDir dir;
    CGameSettings s;
    s.SetFile(SettingsIn(dir));
    s.Load();
    EXPECT_EQ(s.wndXRes, 1024);
    EXPECT_EQ(s.wndYRes, 768);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.useCustomCursors, -1);
    EXPECT_EQ(s.musicVolume, 92);
    EXPECT_EQ(s.serverPort, 443);
    EXPECT_EQ(s.proxyPort, 8080);
    EXPECT_FALSE(s.rememberOnLinePasswd);
    // The .invalid top-level domain is reserved and never resolves, so the default address can't
    // reach a real host.
    EXPECT_NE(s.serverAddress.find(".invalid"), std::string::npos);
    EXPECT_EQ(GetChatAmount(), 2);
    EXPECT_EQ(g_Settings, &s);
}

TEST(Settings, RoundTripWithEncipheredPasswords) {
    test::TempDir dir;
    {
        // This object's scope ends before the file is read back, so the values checked below can
        // only have come through the file.
        CGameSettings s;
        s.SetFile(SettingsIn(dir));
        s.wndXRes = 800;
        s.fullscreen = false;
        s.chatAmount = 0;
        s.lastProfile = "Marina";
        s.proxyPasswd = "proxy-secret";
        s.onLinePasswd = "online-secret";
        s.rememberOnLinePasswd = true;
        s.onLineName = std::string(300, 'n');  // longer than any old fixed buffer
        ASSERT_TRUE(s.Save());
    }
    std::string file = *platform::ReadWholeFile(SettingsIn(dir).string());
    // Both passwords contain "secret", so one search covers the two of them.
    EXPECT_EQ(file.find("secret"), std::string::npos) << "no password in the clear";
    CGameSettings s;
    s.SetFile(SettingsIn(dir));
    s.Load();
    EXPECT_EQ(s.wndXRes, 800);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.chatAmount, 0);
    // Never set above: the default has to survive the round trip too.
    EXPECT_EQ(s.gameSpeed, 1);
    EXPECT_EQ(s.lastProfile, "Marina");
    EXPECT_EQ(s.proxyPasswd, "proxy-secret");
    EXPECT_EQ(s.onLinePasswd, "online-secret");
    EXPECT_TRUE(s.rememberOnLinePasswd);
    EXPECT_EQ(s.onLineName.size(), 300u);

    // Not remembered: stored empty. An empty last profile leaves the stored one.
    s.rememberOnLinePasswd = false;
    s.lastProfile.clear();
    ASSERT_TRUE(s.Save());
    // A fresh object is needed because s still holds the online password and the cleared profile
    // name in memory.
    CGameSettings again;
    again.SetFile(SettingsIn(dir));
    again.Load();
    EXPECT_EQ(again.onLinePasswd, "");
    EXPECT_FALSE(again.rememberOnLinePasswd);
    EXPECT_EQ(again.lastProfile, "Marina");
}

TEST(Settings, LevelsClampAndDamageKeepsDefaults) {
    test::TempDir dir;
    platform::SettingsStore store(SettingsIn(dir));
    store.SetNumber("bgDetailLevel", 7);
    // Stored as 4294967293 but expected back as 0: the number has to be read as signed -3 and
    // raised to the lowest level, not cut to the highest. The 0 also differs from the default of
    // 1, so it shows clamping and not a fallback.
    store.SetNumber("gameSpeed", uint32_t(-3));
    // A zero width is not clamped like a level but replaced by the default 1024.
    store.SetNumber("wndXRes", 0);
    store.SetString("wndYRes", "600");  // wrong kind
    std::vector<uint8_t> tampered = {1, 2, 3};
    store.SetBinary("proxyPasswd", tampered);
    ASSERT_TRUE(store.Save());
    CGameSettings s;
    s.SetFile(SettingsIn(dir));
    s.Load();
    EXPECT_EQ(s.bgDetailLevel, 2);
    EXPECT_EQ(s.gameSpeed, 0);
    EXPECT_EQ(s.wndXRes, 1024);
    EXPECT_EQ(s.wndYRes, 768);
    EXPECT_EQ(s.proxyPasswd, "");

    // Opening the stream truncates the saved store, and it relies on the save above for the cfg
    // folder, since ofstream creates no directories.
    std::ofstream(SettingsIn(dir)) << "\x01\x02 not a settings file";
    CGameSettings damaged;
    damaged.SetFile(SettingsIn(dir));
    damaged.Load();
    EXPECT_EQ(damaged.bgDetailLevel, 2);
    EXPECT_EQ(damaged.wndXRes, 1024);
}
