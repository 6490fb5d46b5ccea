#pragma once
// The drawing layer: the GDI+ object classes that the toolkit draws with.

#include "platform/graphics/Brush.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GdiplusBase.h"
#include "platform/graphics/GdiplusEnums.h"
#include "platform/graphics/GdiplusStartup.h"
#include "platform/graphics/GdiplusTypes.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/GraphicsPath.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/Matrix.h"
#include "platform/graphics/Pen.h"
#include "platform/graphics/Stream.h"
#include "platform/graphics/StringFormat.h"
