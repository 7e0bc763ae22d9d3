// Plays one Theora video at a time into an image that the slideshow draws, with the video's sound
// track (a separate Ogg Vorbis file) played as music. Frames are paced by the wall clock and shown at
// their own presentation times; a video that falls behind shows its frames late rather than skipping.
//
// The player is one unit for the process: its operations are class-wide. Host thread only.
#pragma once

#include <cstdint>
#include <string>

class CImage;

class CMoviePlayer {
public:
    // Starts a video; IsPlaying() tells afterwards whether it did.
    static void Open(const std::string& videoName, const std::string& soundName);
    // One step: decode, read, convert, or tear down after a stop request or the last frame.
    static void Update();
    static bool IsPlaying();
    static void RequestStop();
    // Frame width x (frame height + 1): row j shows picture row j - 1, the last row stays black.
    // Null when not playing.
    static CImage* GetFrameImage();
    static int GetWidth();
    static int GetHeight();
    // Milliseconds since the first clock reading after Open; that first call returns 0.
    static int64_t GetElapsedMs();

private:
    static void ConvertFrame();
    static int ReadChunk();
    static void TearDown();
};
