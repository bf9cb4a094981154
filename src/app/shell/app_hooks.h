#pragma once
// Procedure variables through which the core calls the frame application and
// the frame File menu calls the scheme readers and writers. APP_HOOKS_RESET
// puts the core's defaults in place; APP_HOOKS_INSTALL (start-up) installs the
// application's own procedures. A unit that provides one of them installs it
// at its own start-up or is installed by APP_HOOKS_INSTALL.
//
// Readers and writers work on a text file opened by the caller (binary mode,
// the lines end in CR LF) and return true on success. On failure `error` says
// what failed (CP866; the caller shows it on message line 0 and waits for a
// key) and a reader leaves the model as it was. The caller closes the file. A
// writer's output goes to a scratch file that replaces the target only when
// the writer succeeded and the file reached the disk.
#include <cstdio>
#include <string>

struct AppHooks {
  // Main menu item 9: the application's menu and the text before
  // "    (J);Utility   (J)". Core defaults: nothing, and an empty text.
  void (*APP_MENU)(int& key);
  std::string APP_MENU_TEXT;

  // Drawing file (drawing File menu): read or write all drawing objects with
  // the file's comment line. Core defaults: "Не определена процедура" and a
  // failure, so that nothing is replaced by an empty file.
  bool (*DRAWING_READ)(std::FILE* f, std::string& comment, std::string& error);
  bool (*DRAWING_WRITE)(std::FILE* f, const std::string& comment, std::string& error);

  // Frame data file (".RMT"): clear the counts; read a scheme (appended to
  // the model, title replaced); write the scheme with the given title.
  // Defaults: COUNTS_CLEAR, and a failure "Не определена процедура <name>".
  void (*SCHEME_CLEAR)();
  bool (*SCHEME_READ)(std::FILE* f, std::string& title, std::string& error);
  bool (*SCHEME_WRITE)(std::FILE* f, const std::string& title, std::string& error);

  // NSC exchange (".NSC"): the reader replaces nodes and bars and keeps the
  // title; the writer ignores the title. Defaults as for the scheme.
  bool (*NSC_READ)(std::FILE* f, std::string& title, std::string& error);
  bool (*NSC_WRITE)(std::FILE* f, const std::string& title, std::string& error);

  // Reserves the memory part of the matrix store for `budget` equations and
  // returns the highest linear index held in memory (pages x 16380 - 1).
  // Default: the matrix store's allocation (its pages are released at exit).
  long long (*MATRIX_RESERVE)(int budget);

  // Stages of the application's picture (WID_RIS), drawn in this order after
  // the full re-layout of the drawing area; each does nothing until its owner
  // installs it:
  //   DRAW_OBJECTS   the drawing's own objects (only with show-geometry 1);
  //   DRAW_SCHEME    the frame with loads, supports and results;
  //   DRAW_REPORT    the summary report (it checks its own switch).
  void (*DRAW_OBJECTS)();
  void (*DRAW_SCHEME)();
  void (*DRAW_REPORT)();
};

extern AppHooks APP_HOOKS;

void APP_HOOKS_RESET();
// Installs the application's procedures into its own and the core's hooks.
void APP_HOOKS_INSTALL();
