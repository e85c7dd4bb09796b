#pragma once

#include <memory>
#include <vector>

#include "engine/cell.h"
#include "host/document.h"

class CVyVLReactor;

/// Owns the reactors of one document, and knows which of them is running a reaction. A reactor is
/// never deleted alone: all go with their manager, when the document loses its drawing.
class CVyVLRManager : public std::enable_shared_from_this<CVyVLRManager> {
 public:
  using Reactors = std::vector<std::unique_ptr<CVyVLReactor>>;

  explicit CVyVLRManager(CVyDocument& document);
  ~CVyVLRManager();

  CVyDocument& GetDocument() const { return document_; }

  /// Null for an identifier that is no type of reactor.
  CVyVLReactor* CreateReactor(int type);
  /// Null for a reactor of another manager, and for one that is gone.
  CVyVLReactor* Find(ReactorId id) const;
  /// In the order in which they were made.
  const Reactors& GetReactors() const { return reactors_; }
  /// Null outside a reaction.
  CVyVLReactor* GetCurrentReactor() const { return current_; }
  /// Says, as a failed callback does, why a reaction was not run.
  void reportFailure(LispStatus status) const;

  /// What is being done with the drawing's record. Reading it makes reactors, which asks for saves
  /// that are not wanted. Writing it changes the drawing, which its reactors must not hear: they
  /// would change what is being written.
  enum class RecordUse { None, Reading, Writing } recordUse = RecordUse::None;

  /// Keeps the document, its manager and their reactors for a scope in which callbacks run, since
  /// one of those may close the document.
  class Hold {
   public:
    explicit Hold(CVyVLRManager& manager)
        : document_(manager.document_), manager_(manager.shared_from_this()) {}

    CVyVLRManager* operator->() const { return manager_.get(); }

   private:
    DocumentHold document_;
    std::shared_ptr<CVyVLRManager> manager_;
  };

  /// Makes a reactor the current one until the scope ends.
  class Reaction {
   public:
    Reaction(CVyVLRManager& manager, CVyVLReactor& reactor);
    ~Reaction();

    /// False once reactions have nested too deep, until the outermost has returned. To refuse only
    /// the deepest would not do: a callback that triggers itself twice doubles at each level.
    bool mayRun() const { return !manager_->runaway_; }

   private:
    Hold manager_;
    CVyVLReactor* outer_;
  };

 private:
  CVyDocument& document_;
  Reactors reactors_;
  CVyVLReactor* current_ = nullptr;
  int depth_ = 0;
  bool runaway_ = false;
};

/// Makes one when the document has none.
std::shared_ptr<CVyVLRManager> GetManager(CVyDocument& document);
