// The window's menus as one description that each toolkit renders: the menu
// bar and the output area's context menu, each entry with its command, its
// caption (an ampersand before the access key, as both toolkits take it) and
// its shortcut; and when an entry can act.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "texts.h"

namespace lintaro::window {

enum class Command : std::uint8_t {
  kChooseFile,  // as Button1
  kClose,       // as Button2
  kUndo,
  kCut,
  kCopy,
  kPaste,
  kDelete,
  kSelectAll,  // as Button3
  kPreview,
  kCopyReport,
  kSettings,  // the reading settings dialog
  kHelp,      // the read-me beside the program
  kAbout,     // name, version, licence
};

// A key that runs a command wherever the focus is in the main window.
struct Shortcut {
  bool control;
  char key;  // an upper-case letter
};

struct MenuItem {
  Command command;
  std::u16string_view caption;
  // Shown beside the caption, and pressed anywhere in the main window; the
  // edit commands' keys are the output area's own.
  std::optional<Shortcut> shortcut = std::nullopt;
  bool separator_before = false;
};

struct Menu {
  std::u16string_view caption;
  std::span<const MenuItem> items;
};

inline constexpr MenuItem kFileMenuItems[] = {
    {Command::kChooseFile, u"ファイル参照(&O)...", Shortcut{true, 'O'}},
    {Command::kClose, u"閉じる(&X)", std::nullopt, true},
};
inline constexpr MenuItem kEditMenuItems[] = {
    {Command::kCopy, u"コピー(&C)", Shortcut{true, 'C'}},
    {Command::kSelectAll, u"すべて選択(&A)", Shortcut{true, 'A'}},
};
inline constexpr MenuItem kViewMenuItems[] = {
    {Command::kPreview, u"図形の確認(&P)..."},
    {Command::kCopyReport, u"変換結果の報告をコピー(&R)"},
};
inline constexpr MenuItem kSettingsMenuItems[] = {
    {Command::kSettings, u"読み込みの設定(&R)..."},
};
inline constexpr MenuItem kHelpMenuItems[] = {
    {Command::kHelp, u"使い方(&H)"},
    {Command::kAbout, u"バージョン情報(&A)..."},
};

// Below the title bar; the client area under it keeps the form's size and
// every control's place.
inline constexpr std::array<Menu, 5> kMenuBar = {{
    {u"ファイル(&F)", kFileMenuItems},
    {u"編集(&E)", kEditMenuItems},
    {u"表示(&V)", kViewMenuItems},
    {u"設定(&S)", kSettingsMenuItems},
    {u"ヘルプ(&H)", kHelpMenuItems},
}};

// The output area's context menu where the toolkit's edit control has none
// of its own: the system's edit entries, then the preview and the report.
inline constexpr MenuItem kOutputMenuItems[] = {
    {Command::kUndo, u"元に戻す(&U)"},
    {Command::kCut, u"切り取り(&T)", std::nullopt, true},
    {Command::kCopy, u"コピー(&C)"},
    {Command::kPaste, u"貼り付け(&P)"},
    {Command::kDelete, u"削除(&D)"},
    {Command::kSelectAll, u"すべて選択(&A)", std::nullopt, true},
    {Command::kPreview, kPreviewMenuEntry, std::nullopt, true},
    {Command::kCopyReport, kCopyReportMenuEntry},
};

// What the window knows when a menu opens.
struct CommandState {
  bool can_undo = false;
  bool has_selection = false;
  bool can_paste = false;  // the clipboard holds text
  bool has_text = false;   // the output area is not empty
  bool has_conversion = false;
};

// Whether `command` can act now: greyed out otherwise, as the system's own
// edit menu greys what it cannot do.
constexpr bool Enabled(Command command, const CommandState& state) {
  switch (command) {
    case Command::kUndo:
      return state.can_undo;
    case Command::kCut:
    case Command::kCopy:
    case Command::kDelete:
      return state.has_selection;
    case Command::kPaste:
      return state.can_paste;
    case Command::kSelectAll:
      return state.has_text;
    case Command::kCopyReport:
      return state.has_conversion;
    case Command::kChooseFile:
    case Command::kClose:
    case Command::kPreview:
    case Command::kSettings:
    case Command::kHelp:
    case Command::kAbout:
      break;
  }
  return true;
}

// The read-me shipped beside the program, which 使い方 opens.
inline constexpr std::u16string_view kReadMeName = u"README.txt";

}  // namespace lintaro::window
