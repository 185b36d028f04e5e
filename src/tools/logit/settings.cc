#include "tools/logit/settings.h"

int g_numDecimals = 6;
double g_hStart = 0.03;
double g_maxDecel = 1.1;
double g_targetLambda = -1.0;
bool g_fullGraph = true;
bool g_maxLike = false;
Zelvon::Array<double> g_obsProbs;

namespace Logit {

TraceSettings CurrentSettings() {
  TraceSettings settings;
  settings.hStart = g_hStart;
  settings.maxDecel = g_maxDecel;
  settings.targetLambda = g_targetLambda;
  settings.fullGraph = g_fullGraph;
  settings.maxLike = g_maxLike;
  settings.obsProbs = g_obsProbs;
  return settings;
}

} // namespace Logit
