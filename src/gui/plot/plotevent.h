// The events a zlwPlotCtrl sends. Each is a command event with the
// control's window identifier, so it climbs to the control's parents.
//
//   zlwEVT_PLOT_VIEW_CHANGED   the view rectangle changed (user zoom, pan, fit
//                              or SetViewRect with sendEvent)
//   zlwEVT_PLOT_ADD_CURVE      a curve was added (GetCurveIndex)
//   zlwEVT_PLOT_DELETE_CURVE   a curve was deleted (its former index, or -1
//                              for all)
//   zlwEVT_PLOT_ACTIVE_CURVE   another curve became the active one (-1: none)
//   zlwEVT_PLOT_ERROR          something could not be drawn; GetString tells
//                              what ("axis label is not finite"). Queued, not
//                              sent from inside the drawing.

#ifndef ZELVON_GUI_PLOT_PLOTEVENT_H
#define ZELVON_GUI_PLOT_PLOTEVENT_H

#include <wx/event.h>

class zlwPlotEvent : public wxNotifyEvent {
public:
  zlwPlotEvent(wxEventType p_type = wxEVT_NULL, wxWindowID p_id = wxID_ANY,
               wxObject *p_plot = nullptr, int p_curve = -1)
      : wxNotifyEvent(p_type, p_id), m_curve(p_curve) {
    SetEventObject(p_plot);
  }

  int GetCurveIndex() const { return m_curve; }
  void SetCurveIndex(int p_curve) { m_curve = p_curve; }

  wxEvent *Clone() const override { return new zlwPlotEvent(*this); }

private:
  int m_curve;
};

wxDECLARE_EVENT(zlwEVT_PLOT_VIEW_CHANGED, zlwPlotEvent);
wxDECLARE_EVENT(zlwEVT_PLOT_ADD_CURVE, zlwPlotEvent);
wxDECLARE_EVENT(zlwEVT_PLOT_DELETE_CURVE, zlwPlotEvent);
wxDECLARE_EVENT(zlwEVT_PLOT_ACTIVE_CURVE, zlwPlotEvent);
wxDECLARE_EVENT(zlwEVT_PLOT_ERROR, zlwPlotEvent);

#endif // ZELVON_GUI_PLOT_PLOTEVENT_H
