#pragma once
// A reporter that keeps what it is told, for tests of the layers below the
// dialogue: the last text of each line, every report in order, and how many
// times a key wait or the between-steps turn was asked for.
#include <string>
#include <string_view>
#include <vector>

#include "base/report.h"

struct RecordingReporter : Reporter {
  struct Entry {
    int line;
    std::string text;  // CP866
    bool progress;
    Pause pause;
  };
  std::string last[4];
  std::vector<Entry> log;
  int key_waits = 0;
  int steps = 0;

  void message(int line, std::string_view cp866, Pause pause) override {
    keep(line, cp866, false, pause);
    if (pause == Pause::key) ++key_waits;
  }
  void progress(int line, std::string_view cp866) override { keep(line, cp866, true, Pause::none); }
  void between_steps() override { ++steps; }

 private:
  void keep(int line, std::string_view cp866, bool progress, Pause pause) {
    if (line >= 0 && line < 4) last[line] = std::string(cp866);
    log.push_back({line, std::string(cp866), progress, pause});
  }
};
