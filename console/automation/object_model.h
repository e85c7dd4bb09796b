// The console's automation objects: views of its documents and of the objects of their drawings.
#pragma once

#include <map>

#include "platform/ole/registers.h"
#include "platform/sdk/database.h"

class ConsoleHost;
class ConsoleObject;

enum class ObjectClass {
  Application,
  Documents,
  Document,
  ModelSpace,
  Layers,
  Layer,
  SelectionSets,
  SelectionSet,
  Object,  // of a drawing, and of no other class
  Entity,  // likewise
  Line,
  Circle,
  Text,
};

/// What an automation object stands for.
struct Subject {
  ObjectClass type;
  /// The database object. A document and its selection sets go by its model space.
  OdDbObjectId id = {};
  int selectionSet = 0;

  auto operator<=>(const Subject&) const = default;
};

/// Makes the automation objects of a host, and sees that each thing has only one at a time.
class ObjectModel {
 public:
  struct SelectionSet {
    OdDbObjectId document;
    CVyString name;
    std::vector<OdDbObjectId> items;
  };

  explicit ObjectModel(ConsoleHost& host);
  ObjectModel(const ObjectModel&) = delete;
  ~ObjectModel();

  ConsoleHost& host() const { return host_; }
  IDispatch* application() const { return application_; }

  ComPtr<IDispatch> objectFor(const Subject& subject);
  ComPtr<IDispatch> objectFor(const OdDbObject& object);
  ComPtr<IDispatch> objectFor(const OdDbDatabase& document);

  std::map<int, SelectionSet> selectionSets;  // by a number that is never given out twice
  int lastSelectionSet = 0;

 private:
  friend class ConsoleObject;

  ConsoleHost& host_;
  std::map<Subject, ConsoleObject*> objects_;  // those that anybody holds
  ComPtr<IDispatch> application_;
  Registration running_, creatable_, library_;
};
