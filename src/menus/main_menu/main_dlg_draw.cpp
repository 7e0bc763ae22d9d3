// What the main menu dialog paints itself: the translucent panel, the texts of the current page,
// the decorative frame, and the page headers. The controls draw themselves.
#include <algorithm>

#include "graphics/graphics.h"
#include "graphics/image.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/menu_look.h"
#include "menus/main_menu/message_text.h"
#include "menus/profile/profile.h"

namespace {

// The text styles are shared and carry their colour with them, so each painter sets this colour on
// a style again before drawing; the hint and the network tab leave other colours behind.
const CColor kLabelColor(107, 191, 255, 255);
const CColor kLockedCaptionColor(107, 191, 255, 96);
const CColor kLockedIconTint(255, 255, 255, 96);
const CColor kHintColor(190, 58, 58, 255);
// The network tab's labels and proxy texts are grey while the proxy group is off.
constexpr int kProxyOffGrey = 133;

// A text of the options page: x from the dialog's centre (the network tab's from the proxy group).
struct SPageText {
    // Compared with mOptionsTab for kOptionsTexts. The proxy texts are drawn without reading it,
    // because their loop runs after the test for ot_network.
    int tab;
    const char* key;
    int style;
    int dx;
    // Measured from the dialog's top for kOptionsTexts and from the group box's top for
    // kProxyTexts.
    int y;
    int align;
};
constexpr SPageText kOptionsTexts[] = {
    {ot_graphics, "RESOLUTION", ts_normal, -125, 94, ta_center},
    {ot_graphics, "GAMMACORHEADER", ts_normal, 140, 114, ta_center},
    {ot_graphics, "GAMMADESCRIPT", ts_small_bold, 140, 174, ta_center},
    {ot_graphics, "BGDETAILHEADER", ts_normal, 140, 219, ta_center},
    {ot_graphics, "BGDETAILLOW", ts_small_bold, 40, 279, ta_left},
    {ot_graphics, "BGDETAILMEDIUM", ts_small_bold, 140, 279, ta_center},
    {ot_graphics, "BGDETAILFULL", ts_small_bold, 240, 279, ta_right},
    {ot_sound, "VOLUMES", ts_normal, 0, 124, ta_center},
    {ot_sound, "SPEECHVOLUME", ts_normal, -130, 170, ta_right},
    {ot_sound, "SFXVOLUME", ts_normal, -130, 220, ta_right},
    {ot_sound, "MUSICVOLUME", ts_normal, -130, 270, ta_right},
    {ot_game, "GAMESPEEDHEADER", ts_normal, 0, 114, ta_center},
    {ot_game, "GAMESPEEDSLOW", ts_small_bold, -100, 174, ta_left},
    {ot_game, "GAMESPEEDNORMAL", ts_small_bold, 0, 174, ta_center},
    {ot_game, "GAMESPEEDFAST", ts_small_bold, 100, 174, ta_right},
    {ot_game, "CHATHEADER", ts_normal, 0, 224, ta_center},
    {ot_game, "CHATNONE", ts_small_bold, -100, 284, ta_left},
    {ot_game, "CHATFEW", ts_small_bold, 0, 284, ta_center},
    {ot_game, "CHATNORMAL", ts_small_bold, 100, 284, ta_right},
};
// Right-aligned beside the proxy fields, from the group box's position.
constexpr SPageText kProxyTexts[] = {
    {ot_network, "HOST", ts_normal, 88, 50, ta_right},
    {ot_network, "USERNAME", ts_normal, 88, 95, ta_right},
    {ot_network, "PASSWORD", ts_normal, 88, 140, ta_right},
};

// Indexed by mBonusTab, so the order must follow the values of the bonus tabs.
constexpr const char* kBonusTitles[kBonusTabCount] = {
    "ALLGALLERY", "VIDEOGALLERY", "PUZZLEGALLERY", "MAKINGOFGALLERY", "ROOMSGALLERY", "FEATURESGALLERY",
};

// Indexed by the page number, so a new page needs its key at the same position here. A missing
// entry would be a null pointer handed on as a key.
constexpr const char* kHeaderKeys[kMenuPageCount] = {
    "APPNAME",     "PROFILESELECTIONHEADER", "CREATEPROFILEHEADER", "OPTIONS",
    "BONUSHEADER", "ONLINEHEADER",           "CUSTOMHEADER",
};
// The header field's margins around its text.
constexpr int kHeaderMargins = 42;

// The hints of the new-profile page fade in for 100 ticks, stay 400 and fade out for 100.
constexpr int kHintFade = 100;
constexpr int kHintLength = 600;

// Overview rows.
constexpr int kOverviewMarkDx = -350;
constexpr int kOverviewIconDx = -318;
constexpr int kOverviewCaptionDx = -230;

// Layout of the rooms and features tabs, from the left edge of an 800-pixel gallery.
constexpr int kGalleryWidth = 800;
constexpr int kRoomTextX = 260;
// The y of a room's middle line, for the first room at scroll 0.
constexpr int kRoomTextMiddle = 214;
constexpr int kRoomRowHeight = 140;
constexpr int kFeatureImageX = 60;
constexpr int kFeatureTextX = 138;
constexpr int kFeatureTop = 154;
// Subtracted from the y where the feature texts end. It lies 34 pixels above kFeatureTop, so a
// list without features still measures 34.
constexpr int kFeatureContentBase = 120;

// The send page's list.
constexpr int kSendListTop = 134;
constexpr int kSendListMaxBottom = 202;
constexpr int kSendLineHeight = 18;

std::string Text(const char* key) {
    return MenuText(key);
}

// Takes no colour: the text comes out in whatever colour SetTextStyleColor last gave this style.
void DrawText(const std::string& text, int style, int x, int y, int align) {
    g_Graphics->DrawString(text, g_Graphics->GetTextStyle(style), x, y, align);
}

// Narrows the clip for a while and gives the wider one back afterwards.
class CScopedClip {
public:
    // The clip is narrowed on a copy, so the caller's graphics keeps its own clip. g is
    // dereferenced here and must not be null.
    CScopedClip(Sexy::Graphics* g, int x, int y, int w, int h) : outer(g), narrowed(*g) {
        g_Graphics->SetGraphics(&narrowed);
        g_Graphics->ClipRect(x, y, w, h);
    }
    // Must run before the copy dies, or g_Graphics would be left pointing at a destroyed member.
    // Scopes have to be nested, each one ending before the one around it.
    ~CScopedClip() { g_Graphics->SetGraphics(outer); }
    // A copied scope would restore the outer graphics twice, the first time while the other scope
    // is still in use.
    CScopedClip(const CScopedClip&) = delete;
    CScopedClip& operator=(const CScopedClip&) = delete;

private:
    Sexy::Graphics* outer;
    Sexy::Graphics narrowed;
};

// Opacity of a hint that began at `start`, where -1 stands for no hint. With start 1000, tick 1050
// gives 50 * 255 / 100 = 127, ticks 1100 to 1500 give 255, tick 1550 gives 127 again and tick 1600
// gives 0.
int HintAlpha(int start, int tick) {
    if (start == -1 || tick <= start || tick >= start + kHintLength)
        return 0;
    if (tick - start < kHintFade)
        return (tick - start) * 255 / kHintFade;
    if (tick > start + kHintLength - kHintFade)
        return (start + kHintLength - tick) * 255 / kHintFade;
    return 255;
}

}  // namespace

std::string CMainDlg::GetHeaderText(int page) const {
    // Keeps the page inside kHeaderKeys; a page outside it gets an empty header.
    if (page < pg_main || page >= kMenuPageCount)
        return std::string();
    if (page == pg_main) {
        // Without an active profile the name is empty and the header ends in the separator.
        const std::string name = g_ActProfile ? g_ActProfile->GetName() : std::string();
        return Text(kHeaderKeys[pg_main]) + " : " + name;
    }
    return Text(kHeaderKeys[page]);
}

// Measures with ts_normal, so the result fits only a header shown in that style. Without graphics
// or the style it falls back to the bare margins, 42 pixels.
int CMainDlg::GetHeaderWidth(int page) const {
    const CTextStyle* style = g_Graphics ? g_Graphics->GetTextStyle(ts_normal) : nullptr;
    return (style ? style->GetTextWidth(GetHeaderText(page)) : 0) + kHeaderMargins;
}

// Copies the text once. A later change of mPage or of the profile's name reaches the field at the
// next call. The field must already exist.
void CMainDlg::SetHeaderText() {
    mHeaderEdit->SetText(GetHeaderText(mPage));
}

void CMainDlg::Draw(Sexy::Graphics* g) {
    // The long operations wait for a frame that shows their wait message.
    mUploadFrameDrawn = true;
    mInstallFrameDrawn = true;
    // The two flags above are set before this exit, so what waits for them is not held up when
    // there is nothing to draw with.
    if (!g_Graphics)
        return;
    // The helpers below take no graphics of their own and paint through g_Graphics, so it has to
    // point at this frame's target before any of them runs.
    g_Graphics->SetGraphics(g);

    const int c = mWidth / 2;
    g_Graphics->SetColor(CColor(0, 0, 0, mPanelAlpha));
    // Reaches from 4 pixels inside the left edge to 4 inside the right and bottom ones, which puts
    // its border under the middle of the 8-pixel frame edges.
    g_Graphics->FillRect(4, 38, mWidth - 8, mHeight - 42);

    // Texts go over the panel and the frame comes last, over both. A page without a case gets the
    // panel and frame alone.
    switch (mPage) {
        case pg_new_profile:
            DrawNewProfileHint(c);
            break;
        case pg_options:
            DrawOptionsTexts(c);
            break;
        case pg_bonus:
            DrawBonusTexts(c);
            break;
        case pg_send:
            DrawSendList(c);
            break;
        case pg_custom:
            g_Graphics->SetTextStyleColor(ts_normal, kLabelColor);
            DrawText(Text("CUSTOMCAMPAIGNS"), ts_normal, c - 120, 94, ta_center);
            DrawText(Text("CUSTOMMISSIONS"), ts_normal, c + 120, 94, ta_center);
            break;
        default:
            break;
    }
    DrawFrame();
}

void CMainDlg::DrawOptionsTexts(int c) {
    g_Graphics->SetTextStyleColor(ts_normal, kLabelColor);
    g_Graphics->SetTextStyleColor(ts_small_bold, kLabelColor);
    for (const SPageText& text : kOptionsTexts) {
        if (text.tab == mOptionsTab)
            DrawText(Text(text.key), text.style, c + text.dx, text.y, text.align);
    }
    // kOptionsTexts has no entry for the network tab, so all of that tab's texts come from the
    // part below, and none appear without the group box.
    if (mOptionsTab != ot_network || !mProxyGroupBox)
        return;

    // The labels and the proxy fields' texts follow the group's switch with its fade.
    const float fade = menu_look::GroupFade(*mProxyGroupBox);
    // t is the share of the label colour, the rest being grey. With the group on and a fade of
    // 0.25, t is 0.75 and red becomes 107 * 0.75 + 133 * 0.25 = 113.5, cut to 113. With the group
    // off, a fade of 0 gives plain grey.
    const float t = menu_look::GroupOn(*mProxyGroupBox) ? 1.0f - fade : fade;
    auto mix = [t](int on) { return int(float(on) * t + float(kProxyOffGrey) * (1.0f - t)); };
    const CColor color(mix(kLabelColor.r), mix(kLabelColor.g), mix(kLabelColor.b), 255);
    // Replaces the label colour set on ts_normal at the top, so it has to come before the proxy
    // texts are drawn.
    g_Graphics->SetTextStyleColor(ts_normal, color);
    const int gx = mProxyGroupBox->mX;
    const int gy = mProxyGroupBox->mY;
    for (const SPageText& text : kProxyTexts)
        DrawText(Text(text.key), text.style, gx + text.dx, gy + text.y, text.align);
    // Done on each draw because the colour moves with the fade; fields that do not exist are
    // skipped.
    for (Sexy::EditWidget* edit :
         {mProxyHostEdit.get(), mProxyPortEdit.get(), mProxyUserEdit.get(), mProxyPasswordEdit.get()}) {
        if (edit)
            menu_look::SetEditTextColor(*edit, color);
    }
}

void CMainDlg::DrawNewProfileHint(int c) {
    // The forbidden-characters hint wins when both would show.
    const std::pair<int, const char*> hints[] = {
        {mForbiddenHintStart, "FORBIDDENCHARS"},
        {mProfileExistsHintStart, "PROFILEEXISTS"},
    };
    // The order of the array is the priority: the first hint with any opacity is drawn and ends
    // the loop. One that has not begun or has run out lets the next take its place.
    for (const auto& [start, key] : hints) {
        const int alpha = HintAlpha(start, mMenuTick);
        if (alpha <= 0)
            continue;
        g_Graphics->SetTextStyleColor(ts_normal, CColor(kHintColor.r, kHintColor.g, kHintColor.b, alpha));
        DrawText(Text(key), ts_normal, c, 68, ta_center);
        return;
    }
}

void CMainDlg::DrawBonusTexts(int c) {
    int scroll = 0;
    bool scrolls = true;
    switch (mBonusTab) {
        case bt_overview:
            scroll = mAllBonusScroll;
            break;
        case bt_puzzles:
            scroll = mPuzzleScroll;
            break;
        case bt_rooms:
            scroll = mRoomsScroll;
            break;
        case bt_features:
            scroll = mFeatureScroll;
            break;
        // The remaining tabs have no scroll offset here, so their title stays put and is drawn
        // without a narrowed clip. Numbers outside the tabs land here too and are turned away by
        // the next test.
        default:
            scrolls = false;
            break;
    }
    if (mBonusTab < bt_overview || mBonusTab >= kBonusTabCount)
        return;

    // Shared by the clipped and the unclipped path. The title moves with the content, as the same
    // scroll is added to both.
    auto draw = [&] {
        g_Graphics->SetTextStyleColor(ts_big_bold, kLabelColor);
        DrawText(Text(kBonusTitles[mBonusTab]), ts_big_bold, c, 84 + scroll, ta_center);
        if (mBonusTab == bt_overview)
            DrawOverviewRows(c, scroll);
        else if (mBonusTab == bt_rooms)
            DrawRoomTexts(scroll);
        else if (mBonusTab == bt_features)
            DrawFeatureTexts(scroll);
    };
    if (!scrolls) {
        draw();
        return;
    }
    // Lives until the function returns, so draw() runs inside the clip and the frame, painted
    // later by Draw, gets the full graphics back.
    CScopedClip clip(g_Graphics->GetGraphics(), 8, 42, mWidth - 8, mHeight - 8);
    draw();
}

void CMainDlg::DrawOverviewRows(int c, int scroll) {
    // Rebuilt on each draw, so the list holds the rows as last painted, at positions that already
    // include the scroll.
    mOverviewRows.clear();
    mOverviewUnlockedRows = mStarsGained;
    // Each star picture stands in for the other if that one is missing; with neither, the rows go
    // without a mark.
    CImage* gained = Image(mi_star_gained) ? Image(mi_star_gained) : Image(mi_star_not_gained);
    CImage* notGained = Image(mi_star_not_gained) ? Image(mi_star_not_gained) : Image(mi_star_gained);
    // Bounded by the item list as well: 20 stars in total with 12 items give 12 rows, so the index
    // below stays valid.
    const int rows = std::min<int>(mStarsTotal, int(mBonusItems.size()));
    for (int i = 0; i < rows; ++i) {
        const SBonusItem& item = mBonusItems[size_t(i)];
        // Unlocking goes by position in the list: with 3 stars gained, rows 0, 1 and 2 are open
        // whatever their kind.
        const bool unlocked = i < mStarsGained;
        const int y = scroll + kOverviewTop + kOverviewRowHeight * i;

        if (CImage* mark = unlocked ? gained : notGained)
            g_Graphics->DrawImage(mark, c + kOverviewMarkDx, y + 2);

        // Items of an unknown kind have no icon (and no tab to lead to).
        CImage* icon = nullptr;
        // A feature shows its own picture if it has one. Other counted kinds take the icon of
        // their tab, whose number is kind + 1, the same number stored with the row below.
        if (item.kind == SBonusItem::k_feature && item.image)
            icon = item.image;
        else if (item.kind >= SBonusItem::k_video && item.kind < SBonusItem::kCountedKinds)
            icon = mBonusTabIcons[size_t(item.kind + 1)].get();
        if (icon) {
            if (unlocked) {
                g_Graphics->DrawImage(icon, c + kOverviewIconDx, y);
            } else {
                // Colorizing is switched off again right after the icon, or the images drawn
                // later, the frame included, would come out faded too.
                g_Graphics->SetColorizeImages(true);
                g_Graphics->SetColor(kLockedIconTint);
                g_Graphics->DrawImage(icon, c + kOverviewIconDx, y);
                g_Graphics->SetColorizeImages(false);
            }
        }

        g_Graphics->SetTextStyleColor(ts_normal, unlocked ? kLabelColor : kLockedCaptionColor);
        DrawText(item.text, ts_normal, c + kOverviewCaptionDx, y, ta_left);
        // Keeps the row's y, its tab number and the left edges of caption and mark. With c = 400
        // the caption starts at 170 and the mark at 50.
        mOverviewRows.push_back({y, item.kind + 1, c + kOverviewCaptionDx, c + kOverviewMarkDx});
    }
}

void CMainDlg::DrawRoomTexts(int scroll) {
    const CTextStyle* style = g_Graphics->GetTextStyle(ts_normal);
    const int lineHeight = style ? style->GetTextHeight() : 0;
    g_Graphics->SetTextStyleColor(ts_normal, kLabelColor);
    // The 800-pixel gallery is centred in the dialog: a width of 800 gives x = 260, a width of
    // 1000 gives 360.
    const int x = (mWidth - kGalleryWidth) / 2 + kRoomTextX;
    const int rooms = CountBonusItems(SBonusItem::k_room, 1);
    for (int j = 0; j < rooms; ++j) {
        auto item = FindBonusItemOfKind(SBonusItem::k_room, j);
        // Ends the loop if the search finds fewer rooms than were counted, so the end iterator is
        // never dereferenced.
        if (item == mBonusItems.end())
            break;
        const int n = int(item->lines.size());
        for (int k = 0; k < n; ++k) {
            // Places the lines around the row's middle. With a line height of 20, three lines of
            // the first room land at 194, 214 and 234. n / 2 drops the remainder, so four lines
            // start at 174 and sit half a line higher.
            const double offset = double(k - n / 2) * lineHeight + 0.5;
            const int y = int(kRoomTextMiddle + scroll + kRoomRowHeight * j + offset);
            DrawText(item->lines[size_t(k)], ts_normal, x, y, ta_left);
        }
    }
}

void CMainDlg::DrawFeatureTexts(int scroll) {
    const CTextStyle* style = g_Graphics->GetTextStyle(ts_normal);
    const int lineHeight = style ? style->GetTextHeight() : 0;
    g_Graphics->SetTextStyleColor(ts_normal, kLabelColor);
    const int left = (mWidth - kGalleryWidth) / 2;
    // A running position, unlike the fixed row height of the rooms: each feature starts where the
    // text of the one before it ended.
    int y = scroll + kFeatureTop;
    const int features = CountBonusItems(SBonusItem::k_feature, 1);
    for (int j = 0; j < features; ++j) {
        auto item = FindBonusItemOfKind(SBonusItem::k_feature, j);
        if (item == mBonusItems.end())
            break;
        // A feature without a picture keeps its text at the same x.
        if (item->image)
            g_Graphics->DrawImage(item->image, left + kFeatureImageX, y);
        const int n = int(item->lines.size());
        for (int k = 0; k < n; ++k)
            DrawText(item->lines[size_t(k)], ts_normal, left + kFeatureTextX, y + k * lineHeight, ta_left);
        // One empty line separates the features. The picture's height does not count, so a feature
        // with few lines moves the next one up regardless of its picture.
        y += (n + 1) * lineHeight;
    }
    // Taking the scroll out makes the height the same at any scroll position. At scroll -50, one
    // feature of three 20-pixel lines runs from 104 to 184, and 184 + 50 - 120 = 114. Refreshed
    // only when this tab is drawn.
    mFeatureTextHeight = y - scroll - kFeatureContentBase;
}

void CMainDlg::DrawSendList(int c) {
    g_Graphics->SetTextStyleColor(ts_big_bold, kLabelColor);
    DrawText(Text(mUploadRequested ? "SENDING" : "LISTOFSOLUTIONS"), ts_big_bold, c, 84, ta_center);
    g_Graphics->SetTextStyleColor(ts_normal, kLabelColor);
    const int bottom = std::min(mHeight - 8, kSendListMaxBottom);
    // Made after the heading is drawn, since the heading's y of 84 lies above the clip's top.
    CScopedClip clip(g_Graphics->GetGraphics(), 8, kSendListTop, mWidth - 8, bottom);
    for (size_t i = 0; i < mUploadLines.size(); ++i)
        DrawText(mUploadLines[i], ts_normal, c, kSendListTop + mSendScroll + kSendLineHeight * int(i), ta_center);
}

// Corners are drawn at their own size and the edges between them are stretched from a strip one
// pixel thick. A picture that is missing leaves out just its own piece.
void CMainDlg::DrawFrame() {
    const int w = mWidth;
    const int h = mHeight;
    auto image = [this](EMenuImage which) { return Image(which); };
    if (CImage* corner = image(mi_frame_top_left))
        g_Graphics->DrawImage(corner, 0, 34);
    if (CImage* corner = image(mi_frame_top_right))
        g_Graphics->DrawImage(corner, w - 12, 34);
    if (CImage* corner = image(mi_frame_bottom_left))
        g_Graphics->DrawImage(corner, 0, h - 12);
    if (CImage* corner = image(mi_frame_bottom_right))
        g_Graphics->DrawImage(corner, w - 13, h - 12);

    // On the tabbed pages the top edge leaves a gap under the current tab.
    if (CImage* top = image(mi_frame_top)) {
        // Stays null on pages without tabs, for a tab number out of range and for a tab not
        // created; the top edge is then drawn unbroken.
        const Sexy::Widget* tab = nullptr;
        if (mPage == pg_options) {
            // Indexed by mOptionsTab, so the order must match the values of the option tabs.
            const Sexy::Widget* tabs[kOptionsTabCount] = {mGfxTab.get(), mSfxTab.get(), mNetTab.get(), mGameTab.get()};
            if (mOptionsTab >= 0 && mOptionsTab < kOptionsTabCount)
                tab = tabs[mOptionsTab];
        } else if (mPage == pg_bonus && mBonusTab >= 0 && mBonusTab < kBonusTabCount) {
            tab = mBonusTabs[size_t(mBonusTab)].get();
        }
        if (tab) {
            // From the corner's right side to the tab: a tab at x = 100 gives a piece 88 wide,
            // covering 12 to 100.
            g_Graphics->DrawImageRect(top, 12, 34, tab->mX - 12, 8, 0, 0, 1, 8);
            // The edge goes on behind the tab. With w = 800 and a tab from 100 to 180, the second
            // piece is 608 wide and ends at 788, where the right corner begins. A tab reaching
            // that corner leaves no width, and the piece is skipped.
            const int right = tab->mX + tab->mWidth;
            if (w - right - 12 > 0)
                g_Graphics->DrawImageRect(top, right, 34, w - right - 12, 8, 0, 0, 1, 8);
        } else {
            g_Graphics->DrawImageRect(top, 12, 34, w - 24, 8, 0, 0, 1, 8);
        }
    }
    // Starts under the 12-pixel top corner, 34 + 12 = 46, and ends at h - 12, where the bottom
    // corner begins.
    if (CImage* left = image(mi_frame_left))
        g_Graphics->DrawImageRect(left, 0, 46, 8, h - 58, 0, 0, 8, 1);
    if (CImage* bottom = image(mi_frame_bottom))
        g_Graphics->DrawImageRect(bottom, 12, h - 8, w - 24, 8, 0, 0, 1, 7);
    if (CImage* right = image(mi_frame_right))
        g_Graphics->DrawImageRect(right, w - 8, 46, 8, h - 57, 0, 0, 8, 1);
}
