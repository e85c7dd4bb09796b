/*
 * Gives automation clients IDispatch objects for the application, its documents and the objects of
 * their drawings. objectFor turns a thing into a Subject and returns the object registered under
 * it, or makes one that enters itself in the model's map and leaves it on destruction. Invoke
 * finds the member's row, coerces the arguments and runs the row's body, where MemberCall::object
 * opens the database object for that call. An object can outlive the model, so Invoke checks the
 * connection before it touches anything.
 */
#include "console/automation/object_model.h"

#include "console/automation/members.h"
#include "platform/ole/drawing_objects.h"

namespace {

constexpr char16_t kProgId[] = u"VyLISP.Application", kErrorSource[] = u"VyLISP";

// The two containers are recognised by address, before any type name is tried. An entity without a
// class of its own, such as an ARC, ends as Entity.
ObjectClass classOf(const OdDbObject& object) {
  const OdDbDatabase& database = object.database();
  if (&object == &database.modelSpace()) return ObjectClass::ModelSpace;
  if (&object == database.table(Table::Layer)) return ObjectClass::Layers;
  if (object.type() == Table::Layer) return ObjectClass::Layer;
  if (object.type() == u"LINE") return ObjectClass::Line;
  if (object.type() == u"CIRCLE") return ObjectClass::Circle;
  if (object.type() == u"TEXT") return ObjectClass::Text;
  return object.isEntity() ? ObjectClass::Entity : ObjectClass::Object;
}

}  // namespace

// Converts only where nothing is lost: whole numbers to VT_I4 or VT_R8, and VT_R4 to VT_R8. A real
// for a whole number gives nullopt, which Invoke reports as a type mismatch.
std::optional<VARIANT> coerce(const VARIANT& value, VARTYPE type) {
  const VARTYPE given = value.vt();
  const bool isWhole = given == VT_I2 || given == VT_I4;
  if (type == given || (type == VT_VARIANT && !value.holder())) return value;
  if (type == VT_I4 && isWhole) return VARIANT::ofInteger(value.integer());
  if (type == VT_R8 && isWhole) return VARIANT::ofReal(double(value.integer()));
  if (type == VT_R8 && given == VT_R4) return VARIANT::ofReal(value.real());
  return std::nullopt;
}

/// Answers for its subject from the table of members.
class ConsoleObject : public IDispatch {
 public:
  ConsoleObject(ObjectModel& model, const Subject& subject) : model_(&model), subject_(subject) {
    // The map holds a bare pointer, which keeps nothing alive; the destructor has to take it out
    // again.
    model.objects_[subject] = this;
  }
  ~ConsoleObject() override {
    if (model_) model_->objects_.erase(subject_);
  }

  void disconnect() { model_ = nullptr; }

  const ITypeInfo* GetTypeInfo() override { return &typeLibrary()[std::size_t(subject_.type)]; }

  HRESULT GetIDsOfNames(WideView name, DISPID& member) override {
    const FUNCDESC* function = GetTypeInfo()->find(name);
    if (function) member = function->memid;
    return function ? S_OK : DISP_E_UNKNOWNNAME;
  }

  HRESULT Invoke(DISPID member, INVOKEKIND kind, std::span<const VARIANT> arguments,
                 VARIANT& result, EXCEPINFO& exception) override try {
    const auto isWanted = [&](const FUNCDESC& function) {
      return function.memid == member && function.invkind == kind;
    };
    if (!isConnected()) return E_FAIL;
    if (std::ranges::none_of(GetTypeInfo()->functions, isWanted)) return DISP_E_MEMBERNOTFOUND;
    // A member's id is its index in members(), and the row that puts a property follows the one
    // that gets it: for id 7, a get uses row 7 and a put row 8. The check above keeps out ids and
    // kinds that the type library lacks.
    const MemberRow& row = members()[member + (kind == INVOKE_PROPERTYPUT)];

    if (arguments.size() != row.declaration.parameters.size()) return DISP_E_BADPARAMCOUNT;
    std::vector<VARIANT> coerced;
    for (const VARTYPE type : row.declaration.parameters) {
      // The number of arguments converted so far is also the index of the next one.
      std::optional<VARIANT> argument = coerce(arguments[coerced.size()], type);
      if (!argument) return DISP_E_TYPEMISMATCH;
      coerced.push_back(std::move(*argument));
    }
    result = row.body({*model_, subject_, coerced});
    return S_OK;
  } catch (const OdError& error) {
    exception = {kErrorSource, error.description(), E_FAIL};
    return DISP_E_EXCEPTION;
  } catch (const _com_error& error) {
    return error.scode;
  }

 protected:
  // A null id belongs to a subject without a database object, such as the application. Selection
  // set 0 means none; any other number must still be in the model's list.
  bool isConnected() const override {
    return model_ && (subject_.id.isNull() || subject_.id.database()) &&
           (!subject_.selectionSet || model_->selectionSets.contains(subject_.selectionSet));
  }

  ObjectModel* model_;  // null once the host is gone
  const Subject subject_;
};

namespace {

class DatabaseObject final : public ConsoleObject, public IVyObjectId {
 public:
  using ConsoleObject::ConsoleObject;
  OdDbObjectId GetObjectId() override { return subject_.id; }
};

class Application final : public ConsoleObject, public IOdObjectFactory {
 public:
  explicit Application(ObjectModel& model) : ConsoleObject(model, {ObjectClass::Application}) {}

  ComPtr<IUnknown> ObjectOf(const OdDbObjectId& id) override {
    const OdDbObject* object = id.openObject(true);
    return object ? model_->objectFor(*object) : nullptr;
  }
  ComPtr<IUnknown> ObjectOf(OdDbDatabase* database) override {
    return database ? model_->objectFor(*database) : nullptr;
  }
};

}  // namespace

// Members are initialised in the order of their declaration: objects_ must exist before
// Application enters itself there, and application_ before running_ takes it.
ObjectModel::ObjectModel(ConsoleHost& host)
    : host_(host),
      application_(new Application(*this)),
      running_(kProgId, *application_),
      creatable_(kProgId, [this] { return application_; }),
      library_(applicationFilePath(), typeLibrary()) {}

// Clients may still hold objects. Cut off here, they no longer reach into the map when they are
// destroyed later.
ObjectModel::~ObjectModel() {
  for (const auto& [subject, object] : objects_) object->disconnect();
}

ComPtr<IDispatch> ObjectModel::objectFor(const Subject& subject) {
  const auto known = objects_.find(subject);
  return known != objects_.end() ? known->second : new ConsoleObject(*this, subject);
}

ComPtr<IDispatch> ObjectModel::objectFor(const OdDbObject& object) {
  const Subject subject{classOf(object), object.objectId()};
  // A new object is made here and not by the other overload, whose plain ConsoleObject would lack
  // GetObjectId.
  return objects_.contains(subject) ? objectFor(subject) : new DatabaseObject(*this, subject);
}

ComPtr<IDispatch> ObjectModel::objectFor(const OdDbDatabase& document) {
  // The model space's own object has the same id, so only the type keeps the two keys apart.
  return objectFor({ObjectClass::Document, document.modelSpace().objectId()});
}

OdDbObject& MemberCall::object() const {
  if (OdDbObject* found = subject.id.openObject()) return *found;
  throw OdError(eWasErased, "the object is erased");
}
