#pragma once
// Key-script pieces and record checks of the construction tests: positions
// typed as coordinates, numbers, the pointer moved onto a world point of the
// start-up view, and the records of the drawing (stored_records,
// support/drawings.h) compared with what a construction is expected to make.
#include <functional>
#include <string>
#include <vector>

#include "display/view.h"

// "G x {Enter} y {Enter} z {Enter}": a position typed as global coordinates.
std::string script_global(float x, float y, float z);
// "v{Enter}".
std::string script_number(float v);

// Learns the view the program starts with on the drawing that make() builds
// (once per fixture function), then moves the pointer onto a world point.
struct StartView {
  explicit StartView(std::function<void()> make);
  std::string at(float x, float y, float z = 0) const;

 private:
  std::function<void()> make_;
  mutable bool learnt_ = false;
  mutable display::ViewState view_;
};

// What a construction is expected to make, and a case of it.
struct ScriptMade {
  int kind;
  int command;
  std::vector<float> geom;
  std::vector<long> params;
  std::string text = "";
};
using ScriptChanged = std::vector<std::pair<long, std::vector<float>>>;
struct ScriptCase {
  std::string name;
  std::string keys;              // after the start message
  std::vector<ScriptMade> made;  // the new shown records in order
  std::string message = "";      // a text shown on the way ("" none)
  ScriptChanged changed = {};    // records rewritten in place: leading geometry words
  float tol = 1e-3f;
};

// Runs the program on the drawing make() builds with the case's keys and
// checks the new records, the records changed and the message; no record
// may hold a word that is not a finite number.
void script_check(const ScriptCase& c, const std::function<void()>& make);
