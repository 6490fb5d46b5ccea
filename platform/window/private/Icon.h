#pragma once
// Private to the window layer: what an icon handle holds.

#include <QIcon>

#include "platform/window/Icon.h"

struct HICON__ {
  QIcon icon;  // every size the resource has
};
