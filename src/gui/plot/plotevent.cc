/*
 * Defines the event types declared in plotevent.h, each tied to the zlwPlotEvent class.
 */
#include "gui/plot/plotevent.h"

wxDEFINE_EVENT(zlwEVT_PLOT_VIEW_CHANGED, zlwPlotEvent);
wxDEFINE_EVENT(zlwEVT_PLOT_ADD_CURVE, zlwPlotEvent);
wxDEFINE_EVENT(zlwEVT_PLOT_DELETE_CURVE, zlwPlotEvent);
wxDEFINE_EVENT(zlwEVT_PLOT_ACTIVE_CURVE, zlwPlotEvent);
wxDEFINE_EVENT(zlwEVT_PLOT_ERROR, zlwPlotEvent);
