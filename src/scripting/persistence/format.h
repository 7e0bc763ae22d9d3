// Shared constants of the persisted form.
#pragma once

#include <cstdint>

namespace persistence_format {

enum record : int32_t { kReferenceOrNil = 0, kNewValue = 1 };

// Value tags: Lua's type numbers, and one of our own for values replaced through the permanents.
enum tag : int32_t {
    kBoolean = 1,
    kLightUserdata = 2,
    kNumber = 3,
    kString = 4,
    kTable = 5,
    kFunction = 6,
    kUserdata = 7,
    kThread = 8,
    kPrototype = 9,
    kUpvalue = 10,
    kPermanent = 101,
};

enum special : int32_t { kLiteral = 0, kRestorer = 1 };

// Nesting deeper than this is refused both ways, before the native stack runs out.
constexpr int kMaxDepth = 1000;

// RETURN 0 1: the code of prototypes that are not read yet (operation 30, B = 1 at bit 23).
constexpr uint32_t kReturnInstruction = 0x0080001E;

}  // namespace persistence_format
