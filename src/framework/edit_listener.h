// What an edit field asks and tells its owner. The questions answer true by default.
#pragma once

#include <string>

namespace Sexy {

class EditListener {
public:
    virtual ~EditListener() = default;
    // Enter was pressed in the field.
    virtual void EditWidgetText(int /*id*/, const std::string& /*text*/) {}
    // Whether the field may handle a key (a framework key code); asked before the field acts on it.
    virtual bool AllowKey(int /*id*/, int /*key*/) { return true; }
    // Whether a typed (or pasted) character may go in.
    virtual bool AllowChar(int /*id*/, char /*c*/) { return true; }
    // Whether the field may take the text it would hold after an edit.
    virtual bool AllowText(int /*id*/, const std::string& /*text*/) { return true; }
};

}  // namespace Sexy
