#pragma once
// Resource numbers the dialogs load from the program file. The pictures come with the program's
// skin resources (app/res/skin_resource_ids.h gives them the same numbers; a Windows-side test
// checks that the two agree).
#define IDB_COLOUR_PALETTE_BMP 287
