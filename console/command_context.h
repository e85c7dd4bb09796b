/*
 * Passes each input request that beginInput is given on to the reactors that have been added and
 * not removed since.
 */
#pragma once

#include "host/editor.h"

class ConsoleCommandContext final : public CVyCommandContext {
 public:
  void beginInput(InputRequest request) {
    reactors_.notify(&CVyInputContextReactor::OnBeginInput, request);
  }

  void AddInputContextReactor(CVyInputContextReactor* reactor) override { reactors_.add(reactor); }
  void RemoveInputContextReactor(CVyInputContextReactor* reactor) override {
    reactors_.remove(reactor);
  }

 private:
  ReactorList<CVyInputContextReactor> reactors_;
};
