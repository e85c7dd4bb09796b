#pragma once

#include "host/codes.h"

/// What the host has besides its drawings' contents: printers, profiles, palettes and toolbars.
class CVyWorkspaceAPI {
 public:
  virtual HostCode GetPrinterList(gxa_resbufW** names) = 0;
  virtual HostCode GetPrinterPaperSizes(const CVyString& printer, gxa_resbufW** sizes) = 0;
  virtual HostCode GetProfilesList(CVyString& current, gxa_resbufW** names) = 0;
  /// The open drawings: for each a GXA_SHORT with its number, then a GXA_TEXT with its name.
  virtual HostCode GetOrvNames(gxa_resbufW** pairs) = 0;

  virtual HostCode PalLoad(const CVyString& name) = 0;
  virtual HostCode PalUnload(const CVyString& name) = 0;
  virtual HostCode PalShow(const CVyString& name) = 0;
  virtual HostCode PalHide(const CVyString& name) = 0;
  virtual HostCode PalOpenDialog() = 0;
  virtual HostCode PalGetNamesList(gxa_resbufW** names) = 0;

  virtual HostCode ToolbarGetState(const CVyString& name, int& state) = 0;
  virtual HostCode ToolbarSetState(const CVyString& name, int state) = 0;

  /// The matrix is a panel that holds toolbars in an order.
  virtual HostCode ToolbarMatrixGetState(int& state) = 0;
  virtual HostCode ToolbarMatrixSetState(int state) = 0;
  virtual HostCode ToolbarMatrixGetNamesList(gxa_resbufW** names) = 0;
  /// The position -1 is the end.
  virtual HostCode ToolbarMatrixToolbarAdd(const CVyString& name, int position) = 0;
  virtual HostCode ToolbarMatrixToolbarRemove(const CVyString& name) = 0;
  virtual HostCode ToolbarMatrixToolbarGetState(const CVyString& name, int& state) = 0;
  virtual HostCode ToolbarMatrixToolbarSetState(const CVyString& name, int state) = 0;

 protected:
  ~CVyWorkspaceAPI() = default;
};
