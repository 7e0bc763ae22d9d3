// The bonus gallery's items and their thumbnails, built once with the dialog: the story videos,
// then the items of "Texts/Bonuses.txt" in file order.
#include <sstream>

#include "data/packet_manager.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/text_style.h"
#include "menus/main_menu/bonus_items.h"
#include "menus/main_menu/main_dlg.h"
#include "menus/main_menu/menu_look.h"
#include "menus/main_menu/message_text.h"
#include "menus/widgets/thumbnail_widget.h"

namespace {

using menu_look::Img;

// The list of bonus items is a few lines per item.
constexpr size_t kMaxBonusListBytes = size_t(1) << 20;

// A null picture or highlight leaves the widget's matching image field as the constructor set it.
std::unique_ptr<Sexy::ThumbnailWidget> MakeThumbnail(int id, Sexy::ButtonListener* listener, const SBonusItem& item,
                                                     CImage* highlight) {
    auto thumb = std::make_unique<Sexy::ThumbnailWidget>(id, listener);
    thumb->mName = item.name;
    if (item.image)
        thumb->mImage = Img(item.image);
    if (highlight)
        thumb->mHoverImage = Img(highlight);
    return thumb;
}

// Without graphics or the text style each width is 0, so with the limits used here WrapBonusText
// finds that everything fits and returns the text as one line.
int MenuTextWidth(const std::string& text) {
    const CTextStyle* style = g_Graphics ? g_Graphics->GetTextStyle(ts_normal) : nullptr;
    return style ? style->GetTextWidth(text) : 0;
}

}  // namespace

// Blanks after a word count towards its width. With 10 pixels per character and a limit of 60, "ab
// cd ef" gives "ab cd " (exactly 60) and then "ef".
std::vector<std::string> CMainDlg::WrapText(const std::string& text, int widthLimit) {
    return WrapBonusText(text, widthLimit, MenuTextWidth);
}

// Appends to the item, thumbnail and picture lists without clearing them, so a second call would
// double the gallery.
void CMainDlg::BuildBonusGallery() {
    CImage* highlight = Image(mi_thumbnail_over);
    // The dialog owns every picture loaded here; a picture that is missing stays null.
    auto load = [this](const std::string& file) -> CImage* {
        if (file.empty())
            return nullptr;
        std::unique_ptr<CImage> image(CImage::GetImageFromPacket(file, true));
        if (!image)
            return nullptr;
        // The list holds owning pointers, so the raw pointer returned stays valid when the list
        // grows. Items keep that raw pointer and must not be used after the picture is released.
        mGalleryImages.push_back(std::move(image));
        return mGalleryImages.back().get();
    };
    auto addThumb = [&](std::vector<std::unique_ptr<Sexy::ThumbnailWidget>>& list, int base, const SBonusItem& item) {
        // The id is the base plus the position in that kind's own list, taken before the push. The
        // nine story videos get tb_video + 0 to + 8, so the first video from the list file gets
        // tb_video + 9.
        list.push_back(MakeThumbnail(base + int(list.size()), this, item, highlight));
    };

    for (const SStoryVideo& video : kStoryVideos) {
        SBonusItem item;
        item.kind = SBonusItem::k_video;
        item.name = video.name;
        item.text = MenuText(video.labelKey);
        item.image = load(BonusThumbnailFile(SBonusItem::k_video, item.name));
        addThumb(mVideoThumbs, tb_video, item);
        // Story videos are kept apart from mBonusItems, so they take up no position in the star
        // unlock order. The move comes last because the thumbnail is made from the item's name and
        // picture.
        mVideoItems.push_back(std::move(item));
    }

    // Packed first, then the disk; a packed file that fails to read gives no items.
    const std::optional<std::string> list = ReadGameFile(kBonusListFile, kMaxBonusListBytes, true);
    // The story videos added above remain when there is no list.
    if (!list)
        return;
    std::istringstream in(*list);
    for (const SBonusListEntry& entry : ReadBonusList(in)) {
        SBonusItem item;
        item.kind = entry.kind;
        item.name = entry.name;
        item.text = entry.text;
        switch (entry.kind) {
            case SBonusItem::k_video:
                item.image = load(BonusThumbnailFile(entry.kind, entry.name));
                addThumb(mVideoThumbs, tb_video, item);
                break;
            case SBonusItem::k_making_of:
                item.image = load(BonusThumbnailFile(entry.kind, entry.name));
                addThumb(mMakingOfThumbs, tb_making_of, item);
                break;
            case SBonusItem::k_puzzle:
                item.image = load(BonusThumbnailFile(entry.kind, entry.name));
                item.solvedImage = load(BonusSolvedThumbnailFile(entry.name));
                // The size line is kept whole, not wrapped, so that it can still be parsed as a
                // grid.
                item.lines = {entry.extraLine};
                addThumb(mPuzzleThumbs, tb_puzzle, item);
                break;
            case SBonusItem::k_room:
                item.image = load(BonusThumbnailFile(entry.kind, entry.name));
                item.lines = WrapText(entry.extraLine, kRoomTextWidth);
                addThumb(mRoomThumbs, tb_room, item);
                break;
            case SBonusItem::k_feature:
                // A feature borrows the tab's icon, which mBonusTabIcons owns, and gets no
                // thumbnail. The icon must be loaded before this runs, or the item's picture is
                // null.
                item.image = mBonusTabIcons[bt_features].get();
                item.lines = WrapText(entry.extraLine, kFeatureTextWidth);
                break;
            default:
                break;
        }
        // Entries of unknown kind are added too, since the index in this list sets the stars
        // needed: dropping one would make each later item available a star earlier.
        mBonusItems.push_back(std::move(item));
    }
}
