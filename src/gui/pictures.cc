// The product picture and the frame icon, from the XPM sources in bitmaps/.

#include "gui/pictures.h"

#include "gui/bitmaps/efg_icn.xpm"
#include "gui/bitmaps/splash.xpm"

wxBitmap zlwProductPicture() { return wxBitmap(splash_xpm); }

wxIcon zlwFrameIcon() { return wxICON(efg_icn); }
