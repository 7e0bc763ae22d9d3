// The panel of profile names that slides in from the right edge over the campaign map; a click on
// a name looks at that profile's progress without playing for it.
#include "graphics/graphics.h"
#include "menus/campaign/campaign_host.h"
#include "menus/profile/profile.h"

namespace {
constexpr float kSlidePerStep = 1.0f / float(CProfile::kPanelSlideSteps);
// The panel's left edge moves by this many pixels between out and in.
constexpr int kSlideDistance = 100;
constexpr int kPanelRight = 200;
constexpr int kPanelWidth = 160;
constexpr int kPanelTop = 20;
constexpr int kTextIndent = 10;

// The height of a name's line: the default text style's font, taken once.
int g_PanelLineHeight = 0;
}  // namespace

int CProfile::PanelLineHeight() const {
    if (g_PanelLineHeight == 0 && g_Graphics)
        g_PanelLineHeight = g_Graphics->GetTextStyle(ts_normal)->GetTextHeight();
    return g_PanelLineHeight;
}

void CProfile::RedrawHost() {
    if (host)
        host->MarkDirty();
}

void CProfile::UpdateProfilePanel() {
    ++panelTick;
    if (panelShown && panelSlide < kPanelSlideSteps) {
        ++panelSlide;
        RedrawHost();
    } else if (!panelShown && panelSlide > 0) {
        --panelSlide;
        RedrawHost();
    }
}

void CProfile::ShowProfilePanel(bool show, bool animate) {
    if (show == panelShown)
        return;
    if (profileNames.empty()) {
        panelShown = false;
        panelSlide = 0;
        return;
    }
    panelShown = show;
    if (!animate)
        panelSlide = show ? kPanelSlideSteps : 0;
}

void CProfile::DrawProfilePanel() {
    CGraphics* g = g_Graphics;
    if (!g || (!panelShown && panelSlide < 1))
        return;
    const float k = float(panelSlide) * kSlidePerStep;
    const int viewWidth = host ? host->GetViewWidth() : 0;
    const int x = viewWidth + int((1.0f - k) * float(kSlideDistance));
    const int lineHeight = PanelLineHeight();
    g->SetDrawMode(0);
    g->SetColor(CColor(0, 0, 0, int(k * 128.0f)));
    g->FillRect(x - kPanelRight, kPanelTop, kPanelWidth, lineHeight * int(profileNames.size()));
    const int a = int(k * 255.0f);
    CTextStyle* style = g->GetTextStyle(ts_normal);
    for (size_t i = 0; i < profileNames.size(); ++i) {
        CColor colour(255, 255, 255, a);
        if (profileNames[i] == name)
            colour = CColor(255, 255, 127, a);
        else if (viewingOnly || statisticsLocked)
            colour = CColor(255, 127, 127, a);
        g->SetTextStyleColor(ts_normal, colour);
        g->DrawString(profileNames[i], style, x - kPanelRight + kTextIndent, kPanelTop + int(i) * lineHeight, ta_left);
    }
}

bool CProfile::ProfilePanelMouseDown(int x, int y, int, bool, bool, bool) {
    const float slide = float(panelSlide) * kSlidePerStep;
    if (!panelShown && slide < 0.5f)
        return false;
    const int lineHeight = PanelLineHeight();
    const int viewWidth = host ? host->GetViewWidth() : 0;
    const int left = viewWidth - int((1.0f - slide) * -float(kSlideDistance)) - kPanelRight;
    bool hit = false;
    if (lineHeight > 0 && x > left && x < left + kPanelWidth && y > kPanelTop &&
        y < kPanelTop + int(profileNames.size()) * lineHeight) {
        const size_t row = size_t((y - kPanelTop) / lineHeight);
        // A copy: activating may add to the list.
        const std::string picked = profileNames[row];
        SetActiveProfile(picked, false);
        hit = true;
    }
    if (panelShown) {
        panelShown = false;
        if (profileNames.empty())
            panelSlide = 0;
    }
    return hit;
}
