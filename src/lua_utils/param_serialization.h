// The saved form of a script value: the index of its alternative (0 number, 1 text, 2 truth value)
// as an int, then the value.
#pragma once

#include <boost/archive/archive_exception.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/string.hpp>

#include "lua_utils/param.h"

namespace boost::serialization {

template <typename Archive>
void save(Archive& ar, const lua_utils::param& value, unsigned /*version*/) {
    const int which = static_cast<int>(value.index());
    ar << which;
    std::visit([&ar](const auto& alternative) { ar << alternative; }, value);
}

template <typename Archive>
void load(Archive& ar, lua_utils::param& value, unsigned /*version*/) {
    int which = 0;
    ar >> which;
    switch (which) {
        case 0: {
            double number = 0;
            ar >> number;
            value = number;
            break;
        }
        case 1: {
            std::string text;
            ar >> text;
            value = std::move(text);
            break;
        }
        case 2: {
            bool truth = false;
            ar >> truth;
            value = truth;
            break;
        }
        default:
            throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error);
    }
}

template <typename Archive>
void serialize(Archive& ar, lua_utils::param& value, unsigned version) {
    split_free(ar, value, version);
}

}  // namespace boost::serialization
