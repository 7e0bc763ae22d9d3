// The scripts' fades of the whole view to black or white. Apart from the rest of the interface:
// the script binding reaches them wherever the interface itself is never drawn.
#include "app/game_interface.h"

namespace {

// Script fades count in update steps: a second is a hundred of them.
constexpr float kFadeStepsPerSecond = 100.0f;
const CColor kBlack(0, 0, 0, 255);
const CColor kWhite(255, 255, 255, 255);

}  // namespace

void CGameInterface::StartFade(float seconds, const CColor& color) {
    fadeColor = color;
    // In single precision, as scripts mean it: 0.29 s are 29 steps.
    fadeLength = fadeCounter = int(seconds * kFadeStepsPerSecond);
}

void CGameInterface::FadeToBlack(float seconds) {
    StartFade(seconds, kBlack);
}

void CGameInterface::FadeToWhite(float seconds) {
    StartFade(seconds, kWhite);
}
