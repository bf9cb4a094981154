#pragma once
// The drawing File/Exit menu and its Import submenu; saving and loading the
// drawing file through the DRAWING_WRITE / DRAWING_READ hooks (g_app_hooks).
//
// A save runs the writer into memory and puts the text in place through
// file_write_atomic, so a failed or interrupted save leaves the old file
// intact; Esc and "Y" during the output stop it: nothing is written, the old
// file stays and the message says so. A read appends the file's objects to the drawing.
// Failures (a file that cannot be opened, a malformed number, a full disk)
// are shown on message line 0 with the file name and the reason, and wait
// for a key.
#include "app/layer.h"
#include <cstdio>
#include <string>

#include "base/hook.h"
#include "base/text.h"

namespace app {

// State of the File menu for the run.
struct DrawingMenuState {
  Cp866 name;                 // current name, without extension, as shown
  // The file of the current name as the file system spells it (its bytes,
  // with its extension), when it was chosen or written: a name that CP866
  // cannot show is shown with "?" but written back to this file. Empty:
  // the name typed + extension.
  std::string file;
  Cp866 previous;             // name last read or written
  std::string comment;        // line 1 of the file
  std::string ext = ".SGA";   // appended to every name
  int counter = 0;            // current counter (never changed)
  int remembered = 0;         // takes the current counter after every read and write
  int program_items = 0;      // above 0: the eighth item "Вывод программы"
  Cp866 reading;              // name of the file being read (for messages)
  bool texts_cut = false;     // the last read cut a text line to 255 characters
  long written = -1;          // objects the last write put into the file (-1: not known)
  bool output_stopped = false;  // the output being made was stopped with Esc and "Y"
};

extern DrawingMenuState g_drawing_menu;

// Defaults of the hooks below.
void drawing_menu_default_export_menu(int& key);
void drawing_menu_default_bmp_input(int& key);
bool drawing_menu_default_import_sgb(std::FILE* f, std::string& comment, Cp866& error);
bool drawing_menu_default_import_ugf(std::FILE* f, std::string& comment, Cp866& error);
bool drawing_menu_default_import_geo(std::FILE* f, std::string& comment, Cp866& error);
bool drawing_menu_default_import_dxf(std::FILE* f, std::string& comment, Cp866& error);
bool drawing_menu_default_import_sga(std::FILE* f, std::string& comment, Cp866& error);

struct DrawingMenuHooks {
  Hook<void(const Cp866& name), hook_nothing<const Cp866&>> after_save;
  Hook<void(const Cp866& name), hook_nothing<const Cp866&>> after_load;
  // Item 6: input of a .BMP file (until it exists: a notice, then the menu).
  Hook<void(int& key), drawing_menu_default_bmp_input> bmp_input;
  Hook<void(int& key), hook_nothing<int&>> program_output;
  // Item 5 and Ctrl-P: the Printer/Export menu (a stand-in until it exists).
  Hook<void(int& key), drawing_menu_default_export_menu> EXPORT_MENU;
  // Import readers on an open file. SGB and SGA say the format is not
  // supported; DXF, GEO and UGF say their reader is not defined. While one
  // keeps its default, its item says so without asking for a file.
  Hook<bool(std::FILE* f, std::string& comment, Cp866& error), drawing_menu_default_import_sgb> import_sgb;
  Hook<bool(std::FILE* f, std::string& comment, Cp866& error), drawing_menu_default_import_ugf> import_ugf;
  Hook<bool(std::FILE* f, std::string& comment, Cp866& error), drawing_menu_default_import_geo> import_geo;
  Hook<bool(std::FILE* f, std::string& comment, Cp866& error), drawing_menu_default_import_dxf> import_dxf;
  Hook<bool(std::FILE* f, std::string& comment, Cp866& error), drawing_menu_default_import_sga> import_sga;
};

extern DrawingMenuHooks g_drawing_menu_hooks;

void drawing_menu_reset();

// The drawing file's reader and writer on an open file, installed into
// g_app_hooks.DRAWING_READ / DRAWING_WRITE at start-up. The writer asks
// "Прервать вывод ? (Y/N)" when Esc is pressed during the output; stopped,
// it fails (output_stopped set), so that no part of a drawing is saved.
bool drawing_read_file(std::FILE* f, std::string& comment, Cp866& error);
bool drawing_write_file(std::FILE* f, const std::string& comment, Cp866& error);

// DRAWING_SAVE: writes name + extension (replacing an old file, a
// write-protected one only after a second "Y"; the file of the current name
// when it is the current name), says so with the number of objects written,
// then after-save. false (shown) when nothing was written.
bool DRAWING_SAVE(const Cp866& name, const std::string& comment);
// DRAWING_LOAD: shows the file name, reads name + extension (or `path`
// when given: the file's real name), then after-load and REDRAW_ALL, and
// says how many objects it read. false
// (shown) when the file could not be opened or the read stopped early (the
// objects read before the stop stay).
bool DRAWING_LOAD(const Cp866& name, std::string& comment, const std::string& path = std::string());

// DRAWING_FILE_MENU: the File/Exit menu; "~" back means: end the program.
void DRAWING_FILE_MENU(int& key);
// IMPORT_MENU: the Import submenu.
void IMPORT_MENU(int& key);

}  // namespace app
