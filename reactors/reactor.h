// A reactor as LISP sees it. Each class of reactor adds the side that listens to the host.
#pragma once

#include <map>
#include <optional>

#include "reactors/data_values.h"
#include "reactors/events.h"
#include "reactors/parameters.h"

class CVyVLRManager;

class CVyVLReactor {
 public:
  /// The name of the LISP function to call, by event.
  using Reactions = std::map<int, CVyString>;

  CVyVLReactor(CVyVLRManager& manager, int type);
  CVyVLReactor(const CVyVLReactor&) = delete;
  /// The class that implements `listen` detaches in its own destructor.
  virtual ~CVyVLReactor() = default;

  /// What its cells hold.
  ReactorId GetId() const { return id_; }
  int GetType() const { return type_; }
  WideView GetTypeName() const { return EventIdToName(type_); }
  bool IsSupported(int event) const;

  // Each setter ends in `ApplyState`.

  const Reactions& GetReactions() const { return reactions_; }
  /// Does nothing for an event that is not supported, or a name that is not `isFunctionName`.
  void SetReaction(int event, WideView function);
  const ReactorData& GetData() const { return data_; }
  void SetData(ReactorData data);
  bool IsAdded() const { return added_; }
  void SetAdded(bool added);
  /// Whether it also reacts while another document is the active one.
  bool IsAllDocuments() const { return allDocuments_; }
  void SetAllDocuments(bool allDocuments);
  bool IsPersistent() const { return persistent_; }
  void SetPersistent(bool persistent);

  /// Starts or stops listening to the host.
  void SetAttached(bool attach);

  /// Of the reaction that is running. Empty and null outside one.
  std::optional<int> GetCurrentEvent() const { return currentEvent_; }
  const OdResBuf* GetCurrentParameters() const { return currentParameters_.get(); }

  /// Runs the reaction to an event, if there is one. That may close the document, and then the
  /// reactor is gone when this returns.
  void Fire(int event, ParameterChain parameters);

 protected:
  CVyVLRManager& manager() const { return manager_; }

  void raise(int event, const auto&... parameters) { Fire(event, packParameters(parameters...)); }

  /// Makes the reactor listen exactly while it is added and has reactions, and brings the record
  /// in the drawing up to date.
  void ApplyState(bool forceSave = false);

 private:
  /// Registers with the source of the events, or leaves it. False when there is no source.
  virtual bool listen(bool on) = 0;
  /// The expression that calls a reaction, with "%1" for its function.
  virtual QString GetCallbackTemplate() const;

  CVyVLRManager& manager_;
  const ReactorId id_;
  const int type_;
  Reactions reactions_;
  ReactorData data_;
  bool added_ = true;
  bool attached_ = false;
  bool persistent_ = false;
  bool allDocuments_ = false;
  std::optional<int> currentEvent_;
  ParameterChain currentParameters_;
};

/// Whether a text reads as one symbol. The name of a reaction is pasted into an expression and may
/// come from a drawing, so anything else would let a drawing run code of its own.
bool isFunctionName(WideView name);
