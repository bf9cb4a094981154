#pragma once
// The analysis run of the whole frame, started from the item "Расчет" of the
// calculations menu:
//  - the start: a frame above the node limit is refused with a message;
//    otherwise "Расчет..." is shown and the inertial loads of every load case
//    are computed;
//  - the checks of the scheme: every defect gets its own message and waits
//    for a key; all of them are listed before the run stops;
//  - the analysis of all load cases (frame_analyse), giving the reporter its
//    turn between bars and panels (the interactive program lets pending keys
//    act there);
//  - the end line " Конец расчета методом конечных элементов", shown in every
//    case, followed by a wait for a key.
// The results of the last completed run stay in g_results until the next run
// completes; a run stopped by the checks or by a scratch-file fault leaves
// them as they were. Every message goes to the reporter the caller passes;
// "waits for a key" above is the pause it asks of the interactive program.
#include "analysis/layer.h"
#include "analysis/equilibrium.h"
#include "base/report.h"
#include "frame/model.h"

namespace analysis {

enum class RunOutcome {
  None,     // no run yet
  Done,     // the analysis completed, g_results holds its results
  Defects,  // the checks found defects; nothing was solved
  Fault,    // the matrix store's scratch file failed; nothing replaced
  TooBig,   // more nodes than the node limit; nothing was done
  NotFinite,  // a result was not a number (reported as a defect); no results
};

struct RunState {
  int error_count = 0;            // defects found by the last checks
  int node_used[node_cap + 1] = {};  // node-use marks of the checks
  RunOutcome last = RunOutcome::None;
  // The setting of the run: solve without the stabilising springs (see
  // frame_analyse); off at start-up.
  bool without_springs = false;
  // The springs' share of the work of every load case of the last
  // completed run (spring_work_share) and the cases it refuses (more than
  // half: the frame is not held by its supports, the run says
  // " Схема удерживается только стабилизирующими пружинами: проверьте опоры")
  // or warns about (more than 1 %: " Пружины несут заметную долю нагрузки:
  // результаты приближенные"); each message names its cases on line 1 and
  // waits for a key.
  // A case solved without the springs (g_results.without_springs) is
  // clean whatever its share.
  double spring_share[case_cap + 1] = {};
  SpringVerdict spring_verdict[case_cap + 1] = {};
  int springs_refused = 0;
  int springs_warned = 0;
};

extern RunState g_run;

void run_reset();

// The springs' verdict on load case c of the last completed run.
SpringVerdict run_spring_verdict(int c);
// " Случаи: 2 5 ..." : the cases of the last run with verdict v.
Cp866 run_cases_with(SpringVerdict v);

// The checks of the scheme. Returns the number of defects; each was shown in
// message line 0 and waited for a key:
//  " Элемент    b  Узел    k  Номер узла выходит за границы"
//  " Элемент    b  Узел   k1  Нулевая длина стержня"
//  " Узел    k не связан с элементами"
// and, for an element whose node count is neither 2 nor 4, or whose section
// size is not defined or cannot carry stiffness (zero area or moment of inertia), or whose
// material has no modulus (every element is analysed as a bar):
//  " Элемент    b  Неверное число узлов элемента: n"
//  " Элемент    b  Типоразмер  s не задан"   (a size past the defined ones)
//  " Элемент    b  Нулевые характеристики сечения"
//  " Элемент    b  Не задан модуль упругости материала"
// After the analysis, a result that is not a finite number is one more
// defect, naming the node and direction, the support or the element:
//  " Узел    k  Направление d  Случай  c  Результат не число: проверьте исходные данные"
int run_checks(Reporter& report = silent_reporter());

// The start (item "Расчет"): node limit, inertial loads, then run_frame.
RunOutcome run_start(int node_limit, Reporter& report = silent_reporter(), void (*results_ready)() = nullptr);

// The run proper (the inertial loads are already computed): checks, analysis,
// end line. results_ready, when given, is called once the outcome is in
// g_run.last and before the springs' messages and the end line wait for
// their keys (the interactive program redraws the picture there).
RunOutcome run_frame(Reporter& report = silent_reporter(), void (*results_ready)() = nullptr);

}  // namespace analysis
