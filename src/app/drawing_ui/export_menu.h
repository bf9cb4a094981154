#pragma once
// The Printer/Export menu (item 5 of the drawing File menu, and Ctrl-P):
// printing and the output of the picture to the six kinds of file, each
// through the common file-name dialogue (the existing-file question) and the
// atomic writer, so that "N" or a failed write leaves the old file as it
// was. Also the import procedures of the DXF, GEO and UGF items of the
// Import submenu.
#include "app/layer.h"
#include <cstdio>
#include <string>

#include "base/hook.h"
#include "base/text.h"

namespace app {

void export_default_print(int& key);

struct ExportMenuState {
  Cp866 geo_title, tre_title;  // the title lines last confirmed (empty: the defaults)
  // Item 1: printing ("not defined" until it exists); the menu shows again
  // when it ends with Enter, Esc, "[" or "]".
  Hook<void(int& key), export_default_print> print;
};

extern ExportMenuState g_export_menu;

void export_menu_reset();

// EXPORT_MENU: the menu "Графопостроитель;Printer/Export"; returns with the
// key that is not one of its items. Entered with Ctrl-P it prints at once.
void EXPORT_MENU(int& key);

// The thickness dialogue of the pen files and of printing: passes per
// colour, then the offset per pass (its prompt names the print scale the
// offset is divided by, once a print has made it other than 1). False when
// the offset prompt was refused.
bool THICKNESS_DIALOG();

// The import procedures of the Import submenu (drawing_file_menu.h).
bool import_dxf_file(std::FILE* f, std::string& comment, Cp866& error);
bool import_geo_file(std::FILE* f, std::string& comment, Cp866& error);
bool import_ugf_file(std::FILE* f, std::string& comment, Cp866& error);

// Installs the menu and the import procedures into the File menu's hooks,
// and the readers' questions.
void export_install();

}  // namespace app
