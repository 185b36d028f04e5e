// The workbench's own pictures that more than one window shows: the
// product picture of the splash screen and the about box, and the icon of
// every main window.

#ifndef ZELVON_GUI_PICTURES_H
#define ZELVON_GUI_PICTURES_H

#include <wx/bitmap.h>
#include <wx/icon.h>

// 300 x 150 pixels.
wxBitmap zlwProductPicture();
// 32 x 32 pixels, 16 colours: a game tree.
wxIcon zlwFrameIcon();

#endif // ZELVON_GUI_PICTURES_H
