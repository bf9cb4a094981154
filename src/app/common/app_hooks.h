#pragma once
// Procedure variables through which the core calls the frame application and
// the frame File menu calls the scheme readers and writers. app_hooks_reset
// puts the core's defaults in place; app_hooks_install (app/shell/install.h,
// start-up) installs the application's own procedures. A unit that provides
// one of them installs it at its own start-up or is installed by
// app_hooks_install.
//
// Readers and writers work on a text file opened by the caller (binary mode,
// the lines end in CR LF) and return true on success. On failure `error` says
// what failed (CP866; the caller shows it on message line 0 and waits for a
// key) and a reader leaves the model as it was. The caller closes the file. A
// writer's output goes to a scratch file that replaces the target only when
// the writer succeeded and the file reached the disk.
#include "app/layer.h"
#include <cstdio>
#include <string>

#include "base/hook.h"
#include "base/text.h"
#include "frame/model.h"

namespace app {

// Defaults of the hooks below (besides hook_nothing and COUNTS_CLEAR).
bool app_default_drawing_read(std::FILE* f, std::string& comment, Cp866& error);
bool app_default_drawing_write(std::FILE* f, const std::string& comment, Cp866& error);
bool app_default_scheme_read(std::FILE* f, std::string& title, Cp866& error);
bool app_default_scheme_write(std::FILE* f, const std::string& title, Cp866& error);
bool app_default_nsc_read(std::FILE* f, std::string& title, Cp866& error);
bool app_default_nsc_write(std::FILE* f, const std::string& title, Cp866& error);
long long app_default_matrix_reserve(int budget);

struct AppHooks {
  // Main menu item 9: the application's menu and the text before
  // "    (J);Utility   (J)". Core defaults: nothing, and an empty text.
  Hook<void(int& key), hook_nothing<int&>> APP_MENU;
  Cp866 APP_MENU_TEXT;

  // Drawing file (drawing File menu): read or write all drawing objects with
  // the file's comment line. Core defaults: "Не определена процедура" and a
  // failure, so that nothing is replaced by an empty file.
  Hook<bool(std::FILE* f, std::string& comment, Cp866& error), app_default_drawing_read> DRAWING_READ;
  Hook<bool(std::FILE* f, const std::string& comment, Cp866& error), app_default_drawing_write>
      DRAWING_WRITE;

  // Frame data file (".RMT"): clear the counts; read a scheme (appended to
  // the model, title replaced); write the scheme with the given title.
  // Defaults: COUNTS_CLEAR, and a failure "Не определена процедура <name>".
  Hook<void(), COUNTS_CLEAR> SCHEME_CLEAR;
  Hook<bool(std::FILE* f, std::string& title, Cp866& error), app_default_scheme_read> SCHEME_READ;
  Hook<bool(std::FILE* f, const std::string& title, Cp866& error), app_default_scheme_write>
      SCHEME_WRITE;

  // NSC exchange (".NSC"): the reader replaces nodes and bars and keeps the
  // title; the writer ignores the title. Defaults as for the scheme.
  Hook<bool(std::FILE* f, std::string& title, Cp866& error), app_default_nsc_read> NSC_READ;
  Hook<bool(std::FILE* f, const std::string& title, Cp866& error), app_default_nsc_write> NSC_WRITE;

  // Reserves the memory part of the matrix store for `budget` equations and
  // returns the highest linear index held in memory (pages x 16380 - 1).
  // Default: the matrix store's allocation (its pages are released at exit).
  Hook<long long(int budget), app_default_matrix_reserve> matrix_reserve;

  // Stages of the application's picture (WID_RIS), drawn in this order after
  // the full re-layout of the drawing area; each does nothing until its owner
  // installs it:
  //   draw_objects   the drawing's own objects (only with show-geometry 1);
  //   draw_scheme    the frame with loads, supports and results;
  //   draw_report    the summary report (it checks its own switch).
  Hook<void(), hook_nothing<>> draw_objects;
  Hook<void(), hook_nothing<>> draw_scheme;
  Hook<void(), hook_nothing<>> draw_report;
};

extern AppHooks g_app_hooks;

void app_hooks_reset();

}  // namespace app
