#pragma once

#include <map>
#include <vector>

#include "host/api_workspace.h"

class ConsoleDocument;

/// The console shows no toolbars, but keeps what programs say about them, for all documents alike.
struct ConsoleToolbars {
  struct Member {
    CVyString name;
    int state = 1;
  };

  std::map<CVyString, int> states;  // by the name in upper case
  std::vector<Member> matrix;
  int matrixState = 0;
};

class ConsoleWorkspace : public virtual CVyWorkspaceAPI {
 public:
  explicit ConsoleWorkspace(ConsoleDocument& document) : document_(document) {}

  HostCode GetProfilesList(CVyString& current, gxa_resbufW** names) override;
  HostCode GetOrvNames(gxa_resbufW** pairs) override;

  HostCode ToolbarGetState(const CVyString& name, int& state) override;
  HostCode ToolbarSetState(const CVyString& name, int state) override;
  HostCode ToolbarMatrixGetState(int& state) override;
  HostCode ToolbarMatrixSetState(int state) override;
  HostCode ToolbarMatrixGetNamesList(gxa_resbufW** names) override;
  HostCode ToolbarMatrixToolbarAdd(const CVyString& name, int position) override;
  HostCode ToolbarMatrixToolbarRemove(const CVyString& name) override;
  HostCode ToolbarMatrixToolbarGetState(const CVyString& name, int& state) override;
  HostCode ToolbarMatrixToolbarSetState(const CVyString& name, int state) override;

  // The console has no printers and no palettes.
  HostCode GetPrinterList(gxa_resbufW**) override { return unsupported(); }
  HostCode GetPrinterPaperSizes(const CVyString&, gxa_resbufW**) override { return unsupported(); }
  HostCode PalLoad(const CVyString&) override { return unsupported(); }
  HostCode PalUnload(const CVyString&) override { return unsupported(); }
  HostCode PalShow(const CVyString&) override { return unsupported(); }
  HostCode PalHide(const CVyString&) override { return unsupported(); }
  HostCode PalOpenDialog() override { return unsupported(); }
  HostCode PalGetNamesList(gxa_resbufW**) override { return unsupported(); }

 private:
  HostCode unsupported();
  ConsoleToolbars& toolbars();
  /// Null when the toolbar is not in the matrix.
  ConsoleToolbars::Member* member(WideView name);

  ConsoleDocument& document_;
};
