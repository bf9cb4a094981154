#pragma once
// The results of the last run as comma-separated files, one header row each,
// one row per item and load case in case order, numbers in full single
// precision (%.9g):
//   displacements.csv  case,node,ux,uy,uz,rx,ry,rz
//   reactions.csv      case,support,node,direction,reaction
//   bar_forces.csv     case,bar,node1,node2,N,Qy,Qz,Mk,Mz1,Mz2,My1,My2,
//                      sigmaN,sigma_min,sigma_max,Ncr,Nfix
//   pipe_sizing.csv    bar,required_D,class  (pipe bars only: the required
//                      outer diameter for wall 1 and its class of step 5,
//                      class k covering (k-1)*5 up to k*5, not capped at 200)
// The four files are one set: each is written whole under a temporary name,
// and they are renamed into place only when all four are complete, so a
// failed write leaves the old set as it was. The folder (and the folders
// above it) is created when it does not exist. On failure `error` names the file and the cause (UTF-8).
#include "analysis/layer.h"
#include <string>

#include "base/text.h"

namespace analysis {

bool results_write_csv(const std::string& dir, Cp866& error);

}  // namespace analysis
