// The settings of zelvon-logit: set from its command line in one place (the
// program's main) and handed to the tracers and their result lines as an
// argument.

#ifndef ZELVON_TOOLS_LOGIT_SETTINGS_H
#define ZELVON_TOOLS_LOGIT_SETTINGS_H

#include <string>

#include "libzelvon/array.h"
#include "tools/logit/pathtrace.h"

namespace Logit {

struct Settings {
  int g_numDecimals = 6;            // decimals of lambda, significant digits of probabilities (-d)
  double g_hStart = 0.03;           // initial step size (-s)
  double g_maxDecel = 1.1;          // largest step-size factor (-a)
  double g_targetLambda = -1.0;     // a lambda to land on (-l); not above 0: none
  bool g_fullGraph = true;          // every point, or only the terminal "NE" line (-e)
  bool g_maxLike = false;           // maximum-likelihood mode of the table tracer (-L)
  Zelvon::Array<double> g_obsProbs; // observed frequencies, one per strategy (-L)
  double maxLambda = 1000000.0;     // the largest lambda traced (-m)
  bool useStrategic = false;        // trace a tree's table instead of its agent form (-S)
  std::string mleFile;              // observed frequencies to fit (-L); empty: none
  std::string startFile;            // a start point instead of the centroid (-p)

  // The tracer's share of the settings.
  TraceSettings Trace() const;
};

} // namespace Logit

#endif // ZELVON_TOOLS_LOGIT_SETTINGS_H
