// The application: the one object that creates the process-wide services in a fixed order, owns
// the room view and tears everything down again.
//
// Embedded (either host value non-zero) a host drives it one pass at a time; standalone the
// framework runs its own loop. The lifecycle is: construct, InitEditorHost, StartApp, passes (or
// the framework's loop), Shutdown, FinishRun, delete.
#pragma once

#include <memory>
#include <string>

#include "framework/app_base.h"

class CBoard;

class CQuelpin2App : public Sexy::SexyAppBase {
public:
    static constexpr const char* kTitle = "Quelpin 2";
    static constexpr const char* kVersion = "1.0.1";
    static constexpr const char* kRegistrySubKey = "Tolva Games\\Quelpin 2";
    // The smallest view of the standalone game: the bonus gallery's page fills it. A smaller window shows it scaled
    // down.
    static constexpr int kMinViewWidth = 800;
    static constexpr int kMinViewHeight = 600;

    // The host's window (an X11 window id; 0 for none) and a second host value; either non-zero
    // makes the application embedded.
    CQuelpin2App(int hostWindow, int hostValue);
    ~CQuelpin2App() override;

    // Opens the window and creates the room view, the drawing context and the sound system, then
    // opens room play.
    void InitEditorHost();
    // The standalone game's start: opens the window, applies the gamma correction and creates the
    // room view for play (no editor behaviour), sized to the window, then the drawing context and
    // the sound system. The screens, the profile and the campaign are the caller's to add.
    void InitStandalone();
    // Starts the framework; standalone this runs the loop until the application quits.
    virtual void StartApp();
    // One host pass of update steps; does nothing standalone.
    bool UpdateApp() override;
    void FinishRun() override;
    void GotFocus() override;
    void LostFocus() override;
    void WindowResized(int width, int height) override;

    // "Quelpin 2", or "Quelpin 2 - <text>".
    void SetWindowCaption(const std::string& text);

    CBoard* GetBoard() const { return board.get(); }
    bool IsEmbedded() const { return embedded; }

private:
    // The room view, sized to the window, with the drawing context and the sound system.
    void CreateRoomView(bool editorFlag);

    std::unique_ptr<CBoard> board;
    bool embedded = false;
    bool settingsKeptUnsaved = false;
};

// The application while one exists.
extern CQuelpin2App* g_App;

// The start that the editor host uses: constructs the application, initializes it for the host,
// starts it and runs one pass. Standalone (both values 0) this returns only once the application
// has quit, and the result is then null (the application is already closed).
std::unique_ptr<CQuelpin2App> StartHostedApp(int hostWindow, int hostValue);
// One main-loop pass for a host: the room view is marked, updated and drawn.
void PerformAppMainLoopPass(CQuelpin2App& app);
// Shuts the application down, finishes the run and deletes it.
void CloseHostedApp(std::unique_ptr<CQuelpin2App> app);
