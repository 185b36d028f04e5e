/*
 * Copies the options that steer stepping and stopping into the tracer's own struct, leaving
 * maxLambda to be passed separately.
 */
#include "tools/logit/settings.h"

namespace Logit {

TraceSettings Settings::Trace() const {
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
