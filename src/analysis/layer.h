#pragma once
// The namespace of the analysis layer. Inside it the names of the layers it
// may use are visible without qualification; the layers above stay invisible.
namespace base {} namespace frame {}
namespace analysis {
using namespace base;
using namespace frame;
}  // namespace analysis
