// A fresh script runtime per test, on a clock the test steps, with every report collected.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lua_utils/assert.h"
#include "lua_utils/lua_utils.h"

namespace test {

class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_dialog_ =
            lua_utils::set_assert_dialog([this](const lua_utils::assert_report& report, const std::string&) {
                reports.push_back(report);
                return lua_utils::assert_choice::ignore;
            });
        lua_utils::set_time_source([this] { return ticks; });
        lua_utils::init();
        L = lua_utils::get_state();
    }

    void TearDown() override {
        lua_utils::done();
        lua_utils::set_time_source({});
        lua_utils::set_assert_dialog(previous_dialog_);
    }

    // Runs Lua text that must not fail.
    void Run(const std::string& text) {
        const size_t before = reports.size();
        lua_utils::eval(text);
        ASSERT_EQ(reports.size(), before) << text << "\n" << reports.back().message;
    }

    // The global `name` as text ("nil" when absent), read through tostring.
    std::string Global(const std::string& name) {
        lua_getglobal(L, "tostring");
        lua_getglobal(L, name.c_str());
        lua_call(L, 1, 1);
        std::string value = lua_tostring(L, -1);
        lua_pop(L, 1);
        return value;
    }

    void AdvanceSeconds(double seconds) { ticks += static_cast<uint32_t>(seconds * 100 + 0.5); }

    bool Reported(const std::string& part) const {
        for (const auto& report : reports) {
            if (report.message.find(part) != std::string::npos || report.expression.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    uint32_t ticks = 1000;
    lua_State* L = nullptr;
    std::vector<lua_utils::assert_report> reports;

private:
    lua_utils::assert_dialog previous_dialog_;
};

}  // namespace test
