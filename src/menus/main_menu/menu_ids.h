// Names of the numbers the main menu dialog is built from: its pages, the ids its controls report
// to the listeners, the ids of its message boxes and the answers they give.
#pragma once

#include <cstdint>

// Pages of the dialog. The quit page is no page: going to it quits the game.
enum EMenuPage : int32_t {
    pg_main = 0,
    pg_profiles = 1,
    pg_new_profile = 2,
    pg_options = 3,
    pg_bonus = 4,
    pg_send = 5,
    pg_custom = 6,
    pg_quit = 7,
};
inline constexpr int kMenuPageCount = 7;

// Tabs of the options page and of the bonus gallery.
enum EOptionsTab : int32_t { ot_graphics = 0, ot_sound = 1, ot_network = 2, ot_game = 3 };
inline constexpr int kOptionsTabCount = 4;
enum EBonusTab : int32_t {
    bt_overview = 0,
    bt_videos = 1,
    bt_puzzles = 2,
    bt_making_of = 3,
    bt_rooms = 4,
    bt_features = 5,
};
inline constexpr int kBonusTabCount = 6;

// Control ids, in page order. 25 is unused; both list scroll bars of the profiles and the
// display-mode list carry 14.
enum EMenuControl : int32_t {
    mc_header = 0,
    // main page
    mc_start = 1,
    mc_bonus = 2,
    mc_options = 3,
    mc_profiles = 4,
    mc_credits = 5,
    mc_online = 6,
    mc_exit = 7,
    mc_custom = 8,
    // profiles
    mc_new_profile = 9,
    mc_delete_profile = 10,
    mc_use_profile = 11,
    mc_profiles_cancel = 12,
    mc_profile_list = 13,
    mc_list_scrollbar = 14,
    // new profile
    mc_confirm_create = 15,
    mc_create_cancel = 16,
    mc_profile_name = 17,
    // options
    mc_options_ok = 18,
    mc_options_cancel = 19,
    mc_gfx_tab = 20,
    mc_sfx_tab = 21,
    mc_net_tab = 22,
    mc_game_tab = 23,
    mc_display_mode_list = 24,
    mc_fullscreen = 26,
    mc_smooth_anims = 27,
    mc_detail_slider = 28,
    mc_gamma_slider = 29,
    mc_sfx_volume = 30,
    mc_music_volume = 31,
    mc_speech_volume = 32,
    mc_subtitles = 33,
    mc_auto_send = 34,
    mc_proxy_group = 35,
    mc_proxy_host = 36,
    mc_proxy_port = 37,
    mc_proxy_user = 38,
    mc_proxy_password = 39,
    mc_chat_amount = 40,
    mc_game_speed = 41,
    mc_step_meter = 42,
    // bonus gallery: the return button, then the six tabs in tab order
    mc_return_bonus = 43,
    mc_bonus_tab_first = 44,
    mc_bonus_tab_last = 49,
    // send page
    mc_send = 50,
    mc_send_cancel = 51,
    // custom content
    mc_play_custom = 52,
    mc_custom_cancel = 53,
    mc_campaign_list = 54,
    mc_campaign_scrollbar = 55,
    mc_mission_list = 56,
    mc_mission_scrollbar = 57,
};

// Gallery thumbnails report their index in their list plus the base of their kind.
enum EThumbnailIdBase : int32_t {
    tb_video = 1000,
    tb_puzzle = 2000,
    tb_making_of = 3000,
    tb_room = 4000,
    tb_end = 5000,
};

// Message boxes and dialogs of the menus.
enum EMenuDialog : int32_t {
    dlg_delete_profile = 58,
    dlg_quit = 59,
    dlg_login = 60,
    dlg_online_profile = 61,
    dlg_upload_progress = 62,
    dlg_unpacking = 63,
    dlg_message = 64,
};

// Answers of the message boxes (YES and OK, NO) and of the login dialog (CONTINUE, CANCEL).
enum EDialogAnswer : int32_t {
    da_yes = 1000,
    da_no = 1001,
    da_login_continue = 0,
    da_login_cancel = 1,
};
