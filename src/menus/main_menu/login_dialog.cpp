/*
 * Builds and runs a small form with two text fields, a checkbox and two buttons. The constructor
 * makes the children and gives them their pictures, Resize puts them in place, and the manager
 * callbacks attach and detach them as the dialog comes and goes. Typed keys pass through AllowKey
 * and AllowChar, which move the focus and filter the name. A released button is handed to the
 * listener with the dialog's id, while the typed text simply stays in the fields. The children
 * point at pictures that the dialog owns, so the pictures must outlive them.
 */
#include "menus/main_menu/login_dialog.h"

#include <array>
#include <string_view>

#include "app/settings.h"
#include "app/sound/sound_system.h"
#include "data/color.h"
#include "framework/button_widget.h"
#include "framework/checkbox.h"
#include "framework/dialog_listener.h"
#include "framework/edit_widget.h"
#include "framework/key_codes.h"
#include "framework/widget_manager.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/text_style.h"
#include "menus/main_menu/menu_look.h"
#include "menus/main_menu/message_text.h"

namespace {

// The menu's interface pictures that the dialog wears, loaded for the dialog's lifetime.
enum ELoginImage {
    li_frame,
    li_button,
    li_button_over,
    li_button_press,
    li_edit_back,
    li_edit_front,
    li_checkbox,
    li_checkbox_checked,
    li_count,
};
constexpr const char* kLoginImagePaths[li_count] = {
    "Graphics/Iface/Dialog/dlg_component.png",
    "Graphics/Iface/Button/button.png",
    "Graphics/Iface/Button/button_over.png",
    "Graphics/Iface/Button/button_press.png",
    "Graphics/Iface/Edit/back.png",
    "Graphics/Iface/Edit/front.png",
    "Graphics/Iface/CheckBox/checkbox.png",
    "Graphics/Iface/CheckBox/checkboxYes.png",
};

using LoginImageSet = std::array<std::unique_ptr<CImage>, li_count>;

// Entries keep the order of ELoginImage, so the path table and the enum must change together. An
// entry may be empty; the code that dresses the children tests for that.
LoginImageSet LoadLoginImages() {
    LoginImageSet images;
    for (int i = 0; i < li_count; ++i)
        images[size_t(i)].reset(CImage_GetImageAdopt(kLoginImagePaths[i], true));
    return images;
}

const Sexy::Color kBlack(0, 0, 0, 255);
const Sexy::Color kLabel(107, 191, 255, 255);
const Sexy::Color kButtonLabel(14, 63, 83, 255);
const Sexy::Color kSelectedText(29, 54, 74, 255);
const CColor kTextColor(107, 191, 255, 255);

// The pointer-over look comes up three times as fast as it fades away.
constexpr double kFadeOutSpeed = 0.025;
constexpr double kFadeInSpeed = 0.075;
constexpr int kEditTextOffset = 16;
constexpr int kPlainCheckboxHeight = 23;
// Characters that cannot be part of an online name.
constexpr char kForbiddenNameChars[] = "/:*?\"<>|";
constexpr char kClickSound[] = "Sounds/Interface/click.wav";

// Child placement inside the dialog: (x, y, width, height).
struct SPlace {
    int x, y, w, h;
};
constexpr SPlace kNameEditPlace{120, 60, 250, 42};
constexpr SPlace kPasswordEditPlace{120, 120, 250, 42};
constexpr int kRememberY = 180;
// The buttons span 40 to 200 and 240 to 360, which leaves 40 pixels free at both sides of the 400
// pixel wide dialog.
constexpr SPlace kContinuePlace{40, 296, 160, 42};
constexpr SPlace kCancelPlace{240, 296, 120, 42};

// The texts drawn on the dialog: key, x, top, alignment (x -1 centres on the dialog).
struct SDialogText {
    const char* key;
    int x, y, align;
};
// A marker and not a position, so no text can be placed at x = -1.
constexpr int kCentred = -1;
constexpr SDialogText kTexts[] = {
    {"LOGINDATA", kCentred, 20, ta_center},
    {"USERNAME", 100, 65, ta_right},
    {"PASSWORD", 100, 125, ta_right},
    {"CREATEACCOUNT1", kCentred, 229, ta_center},
    {"CREATEACCOUNT2", kCentred, 251, ta_center},
};

Sexy::Font* MenuFont() {
    CTextStyle* style = g_Graphics ? g_Graphics->GetTextStyle(ts_normal) : nullptr;
    return style ? style->font.get() : nullptr;
}

Sexy::Image* Img(const LoginImageSet& images, ELoginImage which) {
    return menu_look::Img(images[which].get());
}

std::unique_ptr<Sexy::ButtonWidget> MakeButton(int id, const char* labelKey, Sexy::ButtonListener* listener,
                                               const LoginImageSet& images) {
    auto button = std::make_unique<Sexy::ButtonWidget>(id, listener);
    button->mLabel = MenuText(labelKey);
    button->SetFont(MenuFont());
    button->SetColors({kButtonLabel, menu_look::ColorOf(menu_look::kHighlight)});
    button->mOverAlphaSpeed = kFadeOutSpeed;
    button->mOverAlphaFadeInSpeed = kFadeInSpeed;
    // The three faces are set together or not at all; otherwise a button would switch between a
    // picture and the plain look when it is hovered or pressed.
    if (Img(images, li_button) && Img(images, li_button_over) && Img(images, li_button_press)) {
        button->mButtonImage = Img(images, li_button);
        button->mOverImage = Img(images, li_button_over);
        button->mDownImage = Img(images, li_button_press);
    }
    return button;
}

std::unique_ptr<Sexy::EditWidget> MakeEdit(int id, Sexy::EditListener* listener, const std::string& text,
                                           const LoginImageSet& images) {
    auto edit = std::make_unique<Sexy::EditWidget>(id, listener);
    edit->mMaxChars = CLoginDlg::kMaxChars;
    edit->mTextOffset = kEditTextOffset;
    edit->SetFont(MenuFont());
    edit->SetColors({kBlack, kBlack, kLabel, kLabel, kSelectedText});
    // Background and frame are also a pair: one without the other would leave the field half
    // dressed.
    if (Img(images, li_edit_back) && Img(images, li_edit_front)) {
        edit->mBackgroundImage = Img(images, li_edit_back);
        edit->mFrameImage = Img(images, li_edit_front);
    }
    edit->SetText(text);
    return edit;
}

void Place(Sexy::Widget& widget, const SPlace& p) {
    widget.Resize(p.x, p.y, p.w, p.h);
}

}  // namespace

CLoginDlg::CLoginDlg(int dialogId, const std::string* name, const std::string* password, bool rememberPassword,
                     Sexy::DialogListener* listener)
    : Sexy::Dialog(nullptr, nullptr, dialogId, true, "", "", "", BUTTONS_NONE) {
    // Held in a local set while the children are made, so that pictures can be looked up by their
    // enum value; ownership passes to mImages at the end.
    LoginImageSet images = LoadLoginImages();
    mComponentImage = Img(images, li_frame);
    mDialogListener = listener;
    SetColors({kBlack, kLabel, kBlack, kBlack, kBlack, kBlack, kBlack});

    mContinueButton = MakeButton(kContinueId, "CONTINUE", this, images);
    mCancelButton = MakeButton(kCancelId, "CANCEL", this, images);

    mNameEdit = MakeEdit(kNameEditId, this, name ? *name : std::string(), images);
    // A password that is not remembered is never shown again.
    mPasswordEdit = MakeEdit(kPasswordEditId, this, rememberPassword && password ? *password : std::string(), images);
    mPasswordEdit->mPasswordChar = '*';

    // The checkbox has no listener: its state is not followed here but read from it when the
    // dialog is answered.
    mRememberCheckbox = std::make_unique<Sexy::Checkbox>(nullptr, nullptr, kRememberId, nullptr);
    mRememberCheckbox->SetChecked(rememberPassword, false);
    mRememberCheckbox->mLabel = MenuText("REMEMBERPASSWD");
    mRememberCheckbox->SetFont(MenuFont());
    mRememberCheckbox->mCheckColor = kLabel;
    Sexy::Image* unchecked = Img(images, li_checkbox);
    Sexy::Image* checked = Img(images, li_checkbox_checked);
    const int boxHeight = unchecked ? unchecked->GetHeight() : kPlainCheckboxHeight;
    // The width is taken from the box height before the images are set.
    mRememberCheckbox->Resize(0, 0, 0, boxHeight);
    const int boxWidth = mRememberCheckbox->GetLabelWidth();
    mRememberCheckbox->Resize(0, 0, boxWidth, boxHeight);
    if (unchecked && checked) {
        mRememberCheckbox->mUncheckedImage = unchecked;
        mRememberCheckbox->mCheckedImage = checked;
    }
    // Needs all the children to exist, since the override places each of them once mNameEdit is
    // set.
    Resize(0, 0, kWidth, kHeight);
    // Moving the owners leaves the pictures at their addresses, so the pointers the children
    // already hold stay valid. Pictures left in the local set would be deleted at the end of the
    // constructor. Empty entries are dropped, so mImages can no longer be indexed by ELoginImage.
    for (auto& image : images)
        if (image)
            mImages.push_back(std::move(image));
}

// The child members are destroyed after this body and before the base class, so they are taken off
// the dialog while they are all still alive.
CLoginDlg::~CLoginDlg() {
    RemoveAllWidgets();
}

// The window size is known only from the manager, so the centring waits until now: in a 1024 x 768
// window the corner lands at (312, 204).
void CLoginDlg::AddedToManager(Sexy::WidgetManager* manager) {
    Sexy::Dialog::AddedToManager(manager);
    // Centred in the room view, which fills the window.
    if (manager)
        Resize((manager->mWidth - kWidth) / 2, (manager->mHeight - kHeight) / 2, kWidth, kHeight);
    for (Sexy::Widget* child :
         {static_cast<Sexy::Widget*>(mNameEdit.get()), static_cast<Sexy::Widget*>(mPasswordEdit.get()),
          static_cast<Sexy::Widget*>(mRememberCheckbox.get()), static_cast<Sexy::Widget*>(mContinueButton.get()),
          static_cast<Sexy::Widget*>(mCancelButton.get())})
        AddWidget(child);
}

// Undoes AddedToManager. The children are only detached and still belong to their unique_ptrs, so
// their contents can be read after the dialog has left the screen.
void CLoginDlg::RemovedFromManager(Sexy::WidgetManager* manager) {
    Sexy::Dialog::RemovedFromManager(manager);
    RemoveWidget(mNameEdit.get());
    RemoveWidget(mPasswordEdit.get());
    RemoveWidget(mRememberCheckbox.get());
    RemoveWidget(mContinueButton.get());
    RemoveWidget(mCancelButton.get());
}

void CLoginDlg::Resize(int x, int y, int width, int height) {
    Sexy::Dialog::Resize(x, y, width, height);
    // A resize that comes before the children are made has nothing to place. Testing the first one
    // is enough, because the constructor makes all five before its own Resize call.
    if (!mNameEdit)
        return;
    Place(*mNameEdit, kNameEditPlace);
    Place(*mPasswordEdit, kPasswordEditPlace);
    // Only the checkbox needs centring, as its width follows the translated label: 150 pixels
    // wide, it starts at (400 - 150) / 2 = 125.
    mRememberCheckbox->Move((mWidth - mRememberCheckbox->mWidth) / 2, kRememberY);
    Place(*mContinueButton, kContinuePlace);
    Place(*mCancelButton, kCancelPlace);
}

void CLoginDlg::Draw(Sexy::Graphics* g) {
    Sexy::Dialog::Draw(g);
    if (!g_Graphics)
        return;
    // The shared g_Graphics has to draw through this widget's graphics before any text is drawn;
    // that makes the coordinates below relative to the dialog. The base has drawn the frame first,
    // so the texts lie on top of it.
    g_Graphics->SetGraphics(g);
    g_Graphics->SetTextStyleColor(ts_normal, kTextColor);
    CTextStyle* style = g_Graphics->GetTextStyle(ts_normal);
    for (const SDialogText& text : kTexts) {
        // A centred text gets the middle of the dialog, 200 at full width, and relies on its
        // ta_center alignment to spread to both sides.
        const int x = text.x == kCentred ? mWidth / 2 : text.x;
        g_Graphics->DrawString(MenuText(text.key), style, x, text.y, text.align);
    }
}

// Only the click is played on the press; the answer itself waits for the release in ButtonDepress.
void CLoginDlg::ButtonPress(int /*id*/) {
    if (!g_SoundSystem)
        return;
    const int click = g_SoundSystem->LoadSoundFile(kClickSound, false, 0);
    const int volume = g_Settings ? g_Settings->sfxVolume : kDefaultSfxVolume;
    g_SoundSystem->PlayBuffer(click, volume, false, false, 0, 0, 0, 1.0f);
}

void CLoginDlg::ButtonDepress(int id) {
    if (!mDialogListener)
        return;
    // Passes on mId as well as the button, so that a listener with several dialogs can tell which
    // one was answered.
    if (id == kContinueId || id == kCancelId)
        mDialogListener->DialogButtonDepress(mId, id);
}

bool CLoginDlg::AllowKey(int id, int key) {
    // Tab and Enter move between the two fields; Enter never confirms the dialog.
    if (key == Sexy::KEYCODE_TAB || key == Sexy::KEYCODE_RETURN) {
        // The two fields form a ring, so Tab in the password field leads back to the name. Any
        // other id yields null and the focus stays where it is.
        Sexy::EditWidget* next = id == kNameEditId       ? mPasswordEdit.get()
                                 : id == kPasswordEditId ? mNameEdit.get()
                                                         : nullptr;
        if (next && GetWidgetManager())
            GetWidgetManager()->SetFocus(next);
    }
    return true;
}

// The filter applies to the name alone: a ':' is refused there but accepted in the password.
// Characters for any other id are refused.
bool CLoginDlg::AllowChar(int id, char c) {
    if (id == kNameEditId)
        return std::string_view(kForbiddenNameChars).find(c) == std::string_view::npos;
    return id == kPasswordEditId;
}

bool CLoginDlg::AllowText(int id, const std::string& /*text*/) {
    return id == kNameEditId || id == kPasswordEditId;
}
