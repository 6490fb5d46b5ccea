#pragma once
// CMenu: a menu of command items, as a window's system menu is. Items are
// appended in order: a string item carries a command id and a text whose '&'
// marks the mnemonic (the key that chooses the item while the menu is open);
// a separator is a line between items. Choosing an item hands its id to the
// menu's owner (see CDialog for the system menu). Main thread only.

#include "platform/window/RuntimeClass.h"
#include "platform/window/WinUser.h"

class QMenu;

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// System commands (WM_SYSCOMMAND ids); the low four bits are the system's own.
inline constexpr UINT SC_CLOSE = 0xF060;

class CMenu : public CObject {
  DECLARE_DYNAMIC(CMenu)

 public:
  // A wrapper of menu; the owner keeps both and lets them go together.
  explicit CMenu(QMenu* menu);
  ~CMenu() override;
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  // MF_SEPARATOR appends a separator (id and text are not used); MF_STRING
  // an item with the id and text. FALSE for any other flags or a null or
  // empty text of a string item.
  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const WCHAR* text = nullptr);
  // Items, separators included.
  UINT GetMenuItemCount() const;

 private:
  QMenu* menu;
};
