// The room view's full-screen presenter: slideshow scripts (images with fades and wrapped text,
// shown step by step with waits) and videos with timed, coloured subtitles.
//
// While it is not idle the room view gives it every update, draw and press. Counts are in update
// steps (100 a second).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/color.h"

class CBoard;
class CImage;

struct SMovieSubtitle {
    int32_t start = 0;  // milliseconds since the video started
    int32_t end = 0;
    std::string text;
    CColor color;
};

class CSlideshow {
public:
    enum EState { st_idle = 0, st_video = 1, st_slideshow = 3 };
    enum ETransition { tr_none = 0, tr_fade = 1 };
    enum EStretch { sf_uniform = 0, sf_uniform_fill = 1, sf_stretch = 2, sf_none = 3 };

    explicit CSlideshow(CBoard* board);
    ~CSlideshow();
    CSlideshow(const CSlideshow&) = delete;
    CSlideshow& operator=(const CSlideshow&) = delete;

    void Start(const std::string& path);
    void PlayVideo(const std::string& name, bool inVideoFolder);
    void StartMovie(const std::string& path, const std::string& soundPath);
    void Stop();
    void Update();
    void Draw();
    void KeyDown(int key);
    void MouseDown();

    int GetState() const { return state; }
    bool IsIdle() const { return state == st_idle; }

    // The script's commands (Start reads them).
    void NextCommand(std::string& keyword, std::string& rest);
    static std::string GetWord(int n, const std::string& text);
    void LoadSubtitles(const std::string& videoPath);

    // What the script has set; for the tests of the command language.
    const std::vector<std::string>& GetTextLines() const { return textLines; }
    const CColor& GetTextColor() const { return textColor; }
    int GetHorizontalJustify() const { return hJustify; }
    int GetVerticalJustify() const { return vJustify; }
    int GetTransition() const { return transition; }
    float GetFadeStep() const { return fadeStep; }
    int GetStretch() const { return stretch; }
    bool HasImage() const { return currentImage != nullptr; }
    bool HasNextImage() const { return nextImage != nullptr; }
    int GetStepCounter() const { return stepCounter; }
    bool IsWaitingForKey() const { return keyWait; }
    const std::vector<SMovieSubtitle>& GetSubtitles() const { return subtitles; }
    const std::vector<std::string>& GetShownSubtitle() const { return shownLines; }
    void UpdateSubtitles();

private:
    void LoadImage(const std::string& name, bool now);
    void DrawFitted(CImage* image, int width, int height);
    void RunCommand(const std::string& keyword, const std::string& rest);
    void AddText(const std::string& argument);
    void SkipWait();
    void LoadSubtitleTable();
    std::vector<std::string> Wrap(const std::string& text) const;

    int32_t state = st_idle;
    CBoard* board = nullptr;
    int32_t stepCounter = 0;
    int32_t wakeStep = 0;
    bool keyWait = false;
    std::vector<std::string> lines;
    int32_t nextLine = 0;
    std::string folder;
    std::unique_ptr<CImage> currentImage;
    std::unique_ptr<CImage> nextImage;
    int32_t transition = tr_none;
    float fadeProgress = 0;
    float fadeStep = 0;
    int32_t stretch = sf_uniform;
    bool localize = true;
    std::vector<std::string> textLines;
    CColor textColor{255, 255, 255, 255};
    int32_t hJustify = 0;
    int32_t vJustify = 1;
    std::map<std::string, std::string> subtitleTable;
    std::vector<SMovieSubtitle> subtitles;
    int32_t shownSubtitle = -1;
    std::vector<std::string> shownLines;
    CColor shownColor;
    int32_t subtitleSpacing = -1;
};

// A text file of the game: from a packet when one holds it, else from the disk, without CR bytes.
// False when it is missing, packed but unreadable, or larger than a text of a slideshow or a film can be.
bool ReadGameText(const std::string& path, std::string& text);
