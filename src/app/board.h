// The room view as the drawing wrapper sees it. The room view (CBoard) implements this; the drawing
// wrapper's tooltip places itself inside the view and times itself by the view's update steps.
#pragma once

class CBoardView {
public:
    virtual ~CBoardView() = default;

    virtual int GetViewWidth() const = 0;
    virtual int GetViewHeight() const = 0;
    // The last mouse position seen by the view, in view coordinates.
    virtual int GetLastMouseX() const = 0;
    virtual int GetLastMouseY() const = 0;
    // Incremented once per update step.
    virtual int GetUpdateCount() const = 0;
};

class CBoard;  // the room view; derives from CBoardView
