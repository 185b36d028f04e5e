// The program-wide settings of zelvon-logit, filled by its command line and
// read by both tracers.

#ifndef ZELVON_TOOLS_LOGIT_SETTINGS_H
#define ZELVON_TOOLS_LOGIT_SETTINGS_H

#include "libzelvon/array.h"
#include "tools/logit/pathtrace.h"

extern int g_numDecimals;                // decimals of lambda, significant digits of probabilities
extern double g_hStart;                  // initial step size
extern double g_maxDecel;                // largest step-size factor
extern double g_targetLambda;            // a lambda to land on; not above 0: none
extern bool g_fullGraph;                 // every point, or only the terminal "NE" line
extern bool g_maxLike;                   // maximum-likelihood mode of the table tracer
extern Zelvon::Array<double> g_obsProbs; // observed frequencies, one per strategy

namespace Logit {

// The tracer settings the globals describe.
TraceSettings CurrentSettings();

} // namespace Logit

#endif // ZELVON_TOOLS_LOGIT_SETTINGS_H
