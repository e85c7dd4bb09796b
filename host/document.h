// Documents and their drawings.
#pragma once

#include "host/codes.h"
#include "platform/sdk/database.h"

class CVyCommandContext;
class CVyUserIO;

class CVyUnitsFormatter {
 public:
  enum class Notation { Scientific = 1, Decimal = 2 };
  enum Flags { KeepZeros = 0, DropTrailingZeros = 8 };

  virtual HostCode FormatReal(double value, Notation notation, int precision, int flags,
                              CVyString& text) = 0;
  /// A whole chain as the user should see it.
  virtual CVyString FormatValue(const OdResBuf& chain) = 0;

 protected:
  ~CVyUnitsFormatter() = default;
};

class CVyDatabase : public OdDbDatabase {
 public:
  virtual CVyUnitsFormatter* GetUnitsFormatter() = 0;
  /// False when layers have plot styles by name.
  virtual bool UsesColorDependentPlotStyles() = 0;
  virtual bool IgnoresLayerStateViewport() = 0;
  /// The VIEWPORT entity that the user works in, or null.
  virtual OdDbObjectId GetActiveViewportId() = 0;
  /// A program's dialog has ended, with OK or in some other way.
  virtual void NotifyDialogEnded(bool accepted) = 0;

 protected:
  ~CVyDatabase() override = default;
};

class CVyEvaluator {
 public:
  /// Has the document's engine evaluate a text before this returns, inside any running request.
  virtual void EvaluateLisp(const CVyString& expression) = 0;

 protected:
  ~CVyEvaluator() = default;
};

class CVyDocument {
 public:
  /// A document that is held outlives its closing until it is released.
  virtual void addRef() = 0;
  virtual void release() = 0;

  virtual CVyDatabase* GetDatabase() = 0;
  virtual CVyCommandContext* GetCommandContext() = 0;
  virtual CVyEvaluator* GetEvaluator() = 0;
  virtual CVyUserIO* GetUserIO() = 0;
  /// The value of a system variable, as one item of its type; null for an unknown name.
  virtual OdSmartPtr<OdResBuf> GetSysVar(const CVyString& name) = 0;
  /// Whether the result of a request should be shown and handed over as a chain.
  virtual bool WantsLispResult() = 0;

 protected:
  ~CVyDocument() = default;
};

/// Holds a document, where there is one, for a scope.
class DocumentHold {
 public:
  explicit DocumentHold(CVyDocument& document) : DocumentHold(&document) {}
  explicit DocumentHold(CVyDocument* document) : document_(document) {
    if (document_) document_->addRef();
  }
  DocumentHold(const DocumentHold&) = delete;
  ~DocumentHold() {
    if (document_) document_->release();
  }

 private:
  CVyDocument* document_;
};

class CVyDocumentManagerReactor {
 public:
  virtual ~CVyDocumentManagerReactor() = default;
  virtual void DocumentCreated(CVyDocument*) {}
  virtual void DocumentToBeDestroyed(CVyDocument*) {}
  virtual void DocumentToBeDeactivated(CVyDocument*) {}
  virtual void DocumentToBeActivated(CVyDocument*) {}
  virtual void DocumentBecameCurrent(CVyDocument*) {}
  virtual void DocumentActivated(CVyDocument*) {}
  /// The document has its drawing from the first of these to the second.
  virtual void DatabaseAttached(CVyDocument*) {}
  virtual void DatabaseDetached(CVyDocument*) {}
};

class CVyDocumentManager {
 public:
  virtual int GetDocumentCount() = 0;
  virtual CVyDocument* GetDocument(int index) = 0;
  virtual CVyDocument* GetActiveDocument() = 0;

  virtual void AddReactor(CVyDocumentManagerReactor* reactor) = 0;
  virtual void RemoveReactor(CVyDocumentManagerReactor* reactor) = 0;

 protected:
  ~CVyDocumentManager() = default;
};
