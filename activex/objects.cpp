// The builtins that obtain automation objects, let go of them and ask about them.

#include <set>

#include "activex/bridge.h"
#include "platform/ole/drawing_objects.h"
#include "platform/ole/registers.h"

namespace {

IDispatch* application() { return GetVySystemServices()->GetApplicationDispatch(); }

/// Empty for an object that is not of a drawing.
std::optional<OdDbObjectId> drawingId(IDispatch* object) {
  const auto identified = object ? object->QueryInterface<IVyObjectId>() : nullptr;
  return identified ? std::optional(identified->GetObjectId()) : std::nullopt;
}

// A released object fails in objectArgument; a living one that is not of a drawing ends as
// NotAnEntity. Only success sets id.
LispStatus drawingObjectArgument(const tagnode* cell, OdDbObjectId& id) {
  ComPtr<IDispatch> object;
  VY_TRY(objectArgument(cell, object));
  const std::optional<OdDbObjectId> found = drawingId(object);
  if (!found) return LispStatus::NotAnEntity;
  id = *found;
  return LispStatus::Ok;
}

/// Lets the object's errors pass.
ComPtr<IDispatch> askForWrapper(OdDbObjectId id) {
  const auto object = id.openObject() ? OdOxGetIUnknownOfObject(id, application()) : nullptr;
  return object ? object->QueryInterface<IDispatch>() : nullptr;
}

LispStatus printMissingTypeInfo(CVyLISPImpl& engine) {
  return LISV_PrintErrorMessage(engine, comErrorText(TYPE_E_ELEMENTNOTFOUND));
}

QString describeProperty(CVyLISPImpl& engine, IDispatch& object, const FUNCDESC& getter) {
  // The dump has no arguments to give, so such a getter is not called.
  if (!getter.parameters.empty()) return CLispImpl::tr("Parameterized properties not displayed");
  VARIANT value;
  // The getter really runs, and one that fails does not stop the dump: its error text stands in
  // for the value. A ComError also replaces lastComError.
  switch (invokeMember(engine, object, getter.memid, INVOKE_PROPERTYGET, {}, value)) {
    case LispStatus::Ok: return engine.LISV_VariantToString(value, false).qt();
    case LispStatus::ComError: return engine.lastComError.qt();
    default: return CLispImpl::tr("Function calling throw exception");
  }
}

LispStatus dumpMembers(CVyLISPImpl& engine, IDispatch& object, const ITypeInfo& type,
                       bool withMethods) {
  // The sets sort the lines and drop repeats. All getters have run before the first line is
  // printed.
  std::set<CVyString> properties, methods;
  for (const FUNCDESC& function : type.functions) {
    const QString lead = "\n;   " + function.name.qt();
    // Hidden members are passed over before their getters could run. Entries that only write a
    // property match neither branch below and are not listed.
    if (function.hidden) continue;
    if (function.invkind == INVOKE_FUNC) {
      methods.insert(QString(lead + '(' + QString::number(function.parameters.size()) + ')'));
    } else if (function.invkind == INVOKE_PROPERTYGET) {
      properties.insert(QString(lead + " = " + describeProperty(engine, object, function)));
    }
  }

  const auto section = [&](const std::set<CVyString>& lines, const char* heading,
                           const char* none) {
    VY_TRY(display(engine, CVyString(CLispImpl::tr(lines.empty() ? none : heading))));
    for (const CVyString& line : lines) VY_TRY(display(engine, line));
    return LispStatus::Ok;
  };
  VY_TRY(display(engine, u"\n; " + type.name + u": " + type.documentation));
  VY_TRY(section(properties, "\n; Property values:", "\n; No Properties."));
  if (withMethods) VY_TRY(section(methods, "\n; Methods supported:\n", "\n; No Methods."));
  return LispStatus::Ok;
}

}  // namespace

ComPtr<IDispatch> GetObjectCOMWrapper(OdDbObjectId id) try {
  return askForWrapper(id);
} catch (const _com_error&) {
  return nullptr;
}

// The set of the last conversion holds the name that each conversion needs, so it goes first: an
// object made from it then counts as released, rather than showing the members of another set.
ComPtr<IDispatch> GetSSCOMWrapper(CVyLISPImpl& engine, const SelectionName& name) {
  const CVySelectionSet* set = api(engine).GetSSPtr(name);
  const auto members =
      set ? newSafeArray(engine, VT_DISPATCH, {{{std::uint32_t(set->GetCount()), 0}}}) : nullptr;
  // Null for an unknown set or when the budget has no room. The set of the last conversion is
  // still untouched here, because it is deleted only after the array has been filled.
  if (!members) return nullptr;
  for (int i = 0; i < set->GetCount(); ++i) {
    members->PutElement({{i}}, VARIANT::ofObject(GetObjectCOMWrapper(set->GetAt(i))));
  }
  // A failed step yields an empty VARIANT, and tryInvoke answers empty for a null object. A
  // missing document or collection therefore needs no check of its own: added stays empty and the
  // answer is null.
  const auto property = [](IDispatch* object, WideView member) {
    return tryInvoke(object, member, INVOKE_PROPERTYGET).value_or(VARIANT());
  };
  const VARIANT sets =
      property(property(application(), u"ActiveDocument").object(), u"SelectionSets");
  const VARIANT setName = VARIANT::ofText(u"VyLISP_ArgSet");
  if (const auto earlier = tryInvoke(sets.object(), u"Item", INVOKE_FUNC, {setName})) {
    tryInvoke(earlier->object(), u"Delete", INVOKE_FUNC);
  }
  const auto added = tryInvoke(sets.object(), u"Add", INVOKE_FUNC, {setName});
  const bool filled =
      added && tryInvoke(added->object(), u"AddItems", INVOKE_FUNC, {VARIANT::ofArray(members)});
  // The ComPtr made for the answer takes its own reference before added goes away with the one it
  // holds.
  return filled ? added->object() : nullptr;
}

LispStatus GetENameFromNode(const tagnode* cell, EntityName& name) {
  // An entity name is taken as it is, with no test whether it still opens. An object is tested:
  // other cells and released objects yield no id, and an id that does not open ends as
  // InvalidParameter too.
  if (isType(cell, Node_Type::ENAME)) {
    name = entityName(cell);
    return LispStatus::Ok;
  }
  const std::optional<OdDbObjectId> id = drawingId(dispatchOf(cell).value_or(nullptr));
  if (!id || !id->openObject()) return LispStatus::InvalidParameter;
  name = CVyAPI::GetADSName(*id);
  return LispStatus::Ok;
}

LispStatus CLispImpl::f_vlax_get_acad_object(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return answerObject(result, *engine, application());
}

LispStatus CLispImpl::f_vlax_create_object(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerObject(result, *engine, CoCreateInstance(text(args)));
}

LispStatus CLispImpl::f_vlax_get_object(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerObject(result, *engine, GetActiveObject(text(args)));
}

LispStatus CLispImpl::f_vlax_get_or_create_object(tagnode** result, tagnode* args,
                                                  CVyLISPImpl* engine) {
  // An instance that already runs is preferred; only without one is the application asked to make
  // it.
  if (const auto running = GetActiveObject(text(args))) {
    return answerObject(result, *engine, running);
  }
  const std::optional<VARIANT> made =
      tryInvoke(application(), u"GetInterfaceObject", INVOKE_FUNC, {VARIANT::ofText(text(args))});
  return engine->LISV_newNodeFromVARIANT(result, made.value_or(VARIANT()), false);
}

// Only the reference of one cell goes. The application keeps its own, so it cannot be lost here.
LispStatus CLispImpl::f_vlax_release_object(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  Chain value(*engine);
  // A quoted symbol is kept as a symbol cell, so that its variable can be set below; any other
  // argument is evaluated to find the object.
  const LispStatus status = isSymbol(args) ? answer(value.out(), *engine, args)
                                           : engine->LISF_CalculateSingle(args, value.out());
  // Any other failure goes on to the type check, which judges by what value holds.
  if (status == LispStatus::UserBreak || status > LispStatus::Ok) return status;
  if (!isType(value, Node_Type::VAR, Node_Type::VLA_OBJECT)) return LispStatus::InvalidParameter;

  ComPtr<IDispatch> object;
  // From here on object holds a reference of its own, so the object outlives the cell that is
  // replaced below.
  VY_TRY(objectArgument(value, object));
  tagnode* const symbol = value->car;
  // Puts a cell for a null object into value, which dispatchOf reports as released. symbol has to
  // be read before this, since the old cell goes. Without a symbol no variable changes.
  VY_TRY(engine->LISV_newNodeDispatch(value.out(), nullptr));
  if (symbol) engine->setValue(symbol, value.take());
  // take keeps the ComPtr from releasing a second time, and Release answers the number of
  // references left. If the application, the variable and object hold one each, there are 3;
  // setValue drops the variable's, Release drops this one, and the answer is 1.
  return answer(result, *engine, int(object.take()->Release()));
}

LispStatus CLispImpl::f_vlax_object_released_p(tagnode** result, tagnode* args,
                                               CVyLISPImpl* engine) {
  const std::optional<IDispatch*> object = dispatchOf(args);
  // No value means that the argument stands for no object, which is an error. A null one is an
  // object that was released, and answers T.
  if (!object) return LispStatus::InvalidParameter;
  return answer(result, *engine, !engine->LISV_IsValidDispatchPtr(*object));
}

LispStatus CLispImpl::f_vlax_erased_p(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  OdDbObjectId id;
  VY_TRY(drawingObjectArgument(args, id));
  // With true an erased object can be opened too. Without it the object would be null, and the
  // answer nil for every erased one.
  const OdDbObject* object = id.openObject(true);
  return answer(result, *engine, object && object->isErased());
}

// The database lets whatever can be opened be written as well. Only the descriptors of the two
// builtins differ: an entity name passes for writing.
LispStatus CLispImpl::f_vlax_write_enabled_p(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  OdDbObjectId id;
  if (args->type == Node_Type::ENAME) {
    id = CVyAPI::GetObjectId(entityName(args));
  } else {
    VY_TRY(drawingObjectArgument(args, id));
  }
  return answer(result, *engine, id.openObject() != nullptr);
}

LispStatus CLispImpl::f_vlax_method_applicable_p(tagnode** result, tagnode* args,
                                                 CVyLISPImpl* engine) {
  ComPtr<IDispatch> object;
  VY_TRY(objectArgument(args, object));
  return answer(result, *engine, hasMember(*object, nameOf(args->cdr).value()));
}

LispStatus CLispImpl::f_vlax_property_available_p(tagnode** result, tagnode* args,
                                                  CVyLISPImpl* engine) {
  const auto [source, name, writable] = unpack<3>(args);
  ComPtr<IDispatch> object;
  VY_TRY(objectArgument(source, object));
  const ITypeInfo* type = object->GetTypeInfo();
  DISPID member;
  if (!type || FAILED(object->GetIDsOfNames(nameOf(name).value(), member))) {
    return answerNil(result, *engine);
  }
  // Reading and writing a property are separate entries in functions with the same memid. A
  // read-only property has just the getter, so it answers T without the third argument and nil
  // with a true one.
  const auto has = [&](INVOKEKIND kind) {
    return std::ranges::any_of(type->functions, [&](const FUNCDESC& function) {
      return function.memid == member && function.invkind == kind;
    });
  };
  return answer(result, *engine,
                has(INVOKE_PROPERTYGET) && (!isTrue(writable) || has(INVOKE_PROPERTYPUT)));
}

LispStatus CLispImpl::f_vlax_typeinfo_available_p(tagnode** result, tagnode* args,
                                                  CVyLISPImpl* engine) {
  ComPtr<IDispatch> object;
  VY_TRY(objectArgument(args, object));
  if (object->GetTypeInfo()) return answer(result, *engine, true);
  VY_TRY(printMissingTypeInfo(*engine));
  return LispStatus::AutomationFailed;
}

LispStatus CLispImpl::f_vlax_dump_object(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  ComPtr<IDispatch> object;
  VY_TRY(objectArgument(args, object));
  const ITypeInfo* type = object->GetTypeInfo();
  // Missing type information is printed and not raised as an error; the answer is then nil.
  VY_TRY(type ? dumpMembers(*engine, *object, *type, isTrue(args->cdr))
              : printMissingTypeInfo(*engine));
  VY_TRY(display(*engine, u"\n"));
  return answer(result, *engine, type != nullptr);
}

LispStatus CLispImpl::f_vlax_ename_vla_object(tagnode** result, tagnode* args,
                                              CVyLISPImpl* engine) try {
  // Calls askForWrapper itself because GetObjectCOMWrapper would swallow the _com_error that is
  // printed below. An entity that cannot be opened gives nil without a message.
  return answerObject(result, *engine, askForWrapper(CVyAPI::GetObjectId(entityName(args))));
} catch (const _com_error& error) {
  VY_TRY(display(*engine, error.bstrSource + u":  " + error.bstrDescription));
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_vlax_vla_object_ename(tagnode** result, tagnode* args,
                                              CVyLISPImpl* engine) {
  // Only a cell that stands for no object is an error. A released object, one that is not of a
  // drawing and an erased one get past this test and answer nil.
  if (!dispatchOf(args)) return LispStatus::InvalidParameter;
  EntityName name;
  if (GetENameFromNode(args, name) != LispStatus::Ok) return answerNil(result, *engine);
  return answer(result, *engine, name);
}
