#pragma once
// A reporter that keeps what it is told, for tests of the layers below the
// dialogue: the last text of each line, every report in order, and how many
// times a key wait or the between-steps turn was asked for.
#include <vector>

#include "base/report.h"

using namespace base;

struct RecordingReporter : Reporter {
  struct Entry {
    int line;
    Cp866 text;
    bool progress;
    Pause pause;
  };
  Cp866 last[4];
  std::vector<Entry> log;
  int key_waits = 0;
  int steps = 0;

  void message(int line, const Cp866& text, Pause pause) override {
    keep(line, text, false, pause);
    if (pause == Pause::Key) ++key_waits;
  }
  void progress(int line, const Cp866& text) override { keep(line, text, true, Pause::None); }
  void between_steps() override { ++steps; }

 private:
  void keep(int line, const Cp866& text, bool progress, Pause pause) {
    if (line >= 0 && line < 4) last[line] = text;
    log.push_back({line, text, progress, pause});
  }
};
