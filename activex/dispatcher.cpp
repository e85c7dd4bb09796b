// Where every automation call ends: properties, methods and the items of collections.

#include <deque>

#include "activex/bridge.h"

namespace {

enum class Values {
  Lisp,        // arrays are lists, going in and coming out
  Automation,  // arrays stay arrays, and a result that is declared a variant stays one
};

/// One call of a member, given by its name, with the arguments as LISP has them.
class Call {
 public:
  // A Call serves one run, since passed_ only grows. It keeps a view of the name and a pointer to
  // the arguments, so both must outlive it.
  Call(CVyLISPImpl& engine, WideView name, tagnode* arguments, Values values)
      : engine_(engine), name_(name), arguments_(arguments), values_(values) {}

  LispStatus run(const tagnode* target, INVOKEKIND kind, tagnode** result) {
    VY_TRY(objectArgument(target, object_));
    // The declaration only refines the call: it tells which parameters are by reference and
    // whether the result is a variant. Without one, parameterType answers VT_EMPTY and deliver
    // makes a plain value.
    if (const ITypeInfo* type = object_->GetTypeInfo()) declaration_ = type->find(name_);
    switch (kind) {
      case INVOKE_PROPERTYGET: return GetPropertyImpl(result);
      case INVOKE_PROPERTYPUT: return PutPropertyImpl(result);
      default: return InvokeMethodImpl(result);
    }
  }

 private:
  LispStatus GetPropertyImpl(tagnode** result) {
    VY_TRY(accessProperty(INVOKE_PROPERTYGET, false));
    return deliver(result);
  }

  LispStatus PutPropertyImpl(tagnode** result) {
    if (!arguments_) return LispStatus::MissingParameter;
    VY_TRY(accessProperty(INVOKE_PROPERTYPUT, values_ == Values::Lisp));
    return answerNil(result, engine_);
  }

  LispStatus accessProperty(INVOKEKIND kind, bool allowLists) {
    for (const tagnode* argument : chain(arguments_)) {
      VY_TRY(engine_.LISV_NodeToVARIANT(argument, passed_.emplace_back(), false, allowLists));
    }
    DISPID member;
    // An unknown name is printed at once here, whereas InvokeMethodImpl only keeps a text that
    // names the member. The arguments are converted first, so a bad one is reported before an
    // unknown name.
    if (const HRESULT found = object_->GetIDsOfNames(name_, member); FAILED(found)) {
      VY_TRY(LISV_PrintErrorMessage(engine_, comErrorText(found)));
      return LispStatus::ComError;
    }
    return invokeMember(engine_, *object_, member, kind, passed_, value_);
  }

  /// A quoted symbol gets the value that its argument has after the call.
  LispStatus InvokeMethodImpl(tagnode** result) {
    DISPID member;
    if (const HRESULT found = object_->GetIDsOfNames(name_, member); FAILED(found)) {
      engine_.lastComError = comErrorText(found, name_);
      return LispStatus::ComError;
    }

    // passed_ keeps references to these holders while more are added. A deque leaves its elements
    // in place on push_back, which a vector would not.
    std::deque<VARIANT> holders;
    // Positions rather than pointers, because passed_ may reallocate as it grows.
    std::vector<std::pair<tagnode*, std::size_t>> receivers;
    for (const tagnode* argument : chain(arguments_)) {
      const VARTYPE declared = parameterType(passed_.size());
      if (isSymbol(argument)) receivers.emplace_back(argument->car, passed_.size());
      if (isSymbol(argument) && (declared & VT_BYREF)) {
        // What the symbol held before is not passed in. With VT_BYREF | VT_R8 declared, type is
        // VT_R8, the holder starts as a zero real and the call can write into it; a VT_VARIANT
        // starts empty instead. A symbol for any other parameter is converted like a plain
        // argument.
        const VARTYPE type = declared & ~VT_BYREF;
        holders.push_back(type == VT_VARIANT ? VARIANT() : VARIANT::zero(type));
        passed_.push_back(VARIANT::byReference(type, holders.back()));
      } else {
        VY_TRY(engine_.LISV_NodeToVARIANT(argument, passed_.emplace_back(), true, true));
      }
    }
    VY_TRY(invokeMember(engine_, *object_, member, INVOKE_FUNC, passed_, value_));

    // Runs backwards so that for a symbol given twice the earlier argument is stored last and
    // wins: with the same symbol at positions 0 and 2, it ends with the value of position 0.
    // By-reference entries still point into holders, which live until this function returns. After
    // a failed call this loop is not reached, and the symbols keep their values.
    for (const auto& [symbol, position] : receivers | std::views::reverse) {
      tagnode* value;
      VY_TRY(engine_.LISV_newNodeFromVARIANT(&value, passed_[position], false));
      engine_.setValue(symbol, value);
    }
    return deliver(result);
  }

  VARTYPE parameterType(std::size_t position) const {
    // VT_EMPTY has no VT_BYREF bit, so undeclared and surplus arguments go by value.
    if (!declaration_ || position >= declaration_->parameters.size()) return VT_EMPTY;
    return declaration_->parameters[position];
  }

  LispStatus deliver(tagnode** result) {
    if (values_ == Values::Automation && declaration_ && declaration_->result == VT_VARIANT) {
      return engine_.LISV_newNodeVARIANT(result, value_);
    }
    return engine_.LISV_newNodeFromVARIANT(result, value_, values_ == Values::Lisp);
  }

  CVyLISPImpl& engine_;
  const WideView name_;
  tagnode* const arguments_;
  const Values values_;
  ComPtr<IDispatch> object_;
  const FUNCDESC* declaration_ = nullptr;  // null for an object that does not describe itself
  std::vector<VARIANT> passed_;
  VARIANT value_;
};

/// For the builtins whose arguments are an object, the name of a member and that member's own.
LispStatus callNamed(tagnode** result, tagnode* args, CVyLISPImpl& engine, INVOKEKIND kind,
                     Values values) {
  const auto [object, name, arguments] = unpack<3>(args);
  // The name must be a string or a quoted symbol by now, since value() throws on an empty
  // optional.
  return Call(engine, nameOf(name).value(), arguments, values).run(object, kind, result);
}

}  // namespace

bool hasMember(IDispatch& object, WideView name) {
  DISPID member;
  return !FAILED(object.GetIDsOfNames(name, member));
}

LispStatus invokeMember(CVyLISPImpl& engine, IDispatch& object, DISPID member, INVOKEKIND kind,
                        std::span<const VARIANT> arguments, VARIANT& value) {
  EXCEPINFO exception;
  HRESULT outcome;
  try {
    outcome = object.Invoke(member, kind, arguments, value, exception);
    if (!FAILED(outcome)) return LispStatus::Ok;
  } catch (const _com_error& error) {
    // A thrown _com_error is treated like a returned failure. Clearing the exception makes its
    // text empty, so the text comes from outcome.
    outcome = error.scode;
    exception = {};
  } catch (...) {
    return LispStatus::AutomationFailed;
  }
  // For a method with a wrong argument the text of the HRESULT replaces whatever description the
  // object gave; otherwise it only fills in when there is none.
  const bool badArgument =
      kind == INVOKE_FUNC && (outcome == E_INVALIDARG || outcome == TYPE_E_TYPEMISMATCH);
  engine.lastComError = comErrorText(exception);
  if (badArgument || engine.lastComError.empty()) engine.lastComError = comErrorText(outcome);
  return LispStatus::ComError;
}

std::optional<VARIANT> tryInvoke(IDispatch* object, WideView name, INVOKEKIND kind,
                                 std::initializer_list<VARIANT> arguments) try {
  DISPID member;
  VARIANT value;
  EXCEPINFO exception;
  // A null object answers empty as well, so callers can feed the result of one call into the next.
  // lastComError is left alone.
  if (!object || FAILED(object->GetIDsOfNames(name, member)) ||
      FAILED(object->Invoke(member, kind, arguments, value, exception))) {
    return std::nullopt;
  }
  return value;
} catch (...) {
  return std::nullopt;
}

// Each VLA- function is named for its member: PREFIX-GET-Property, PREFIX-PUT-Property or
// PREFIX-Method.
LispStatus CLispImpl::f_vla_handler(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // VLA-ADDLINE has two parts and is the method ADDLINE; VLA-GET-LAYER has three, with the kind in
  // parts[1] and the property in parts[2]. A name of two parts is a method even if the second is
  // GET. The parts are views of the name in the function's record, not copies.
  const auto parts = QStringView(engine->activeCall()->function->as.record->name).split('-');
  if (parts.size() < 2) return answerNil(result, *engine);
  const INVOKEKIND kind = parts.size() == 2    ? INVOKE_FUNC
                          : parts[1] == u"GET" ? INVOKE_PROPERTYGET
                          : parts[1] == u"PUT" ? INVOKE_PROPERTYPUT
                                               : INVOKE_FUNC;
  const QStringView member = parts[kind == INVOKE_FUNC ? 1 : 2];
  return Call(*engine, WideView(member.utf16(), member.size()), args->cdr, Values::Automation)
      .run(args, kind, result);
}

LispStatus CLispImpl::f_vlax_get(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return callNamed(result, args, *engine, INVOKE_PROPERTYGET, Values::Lisp);
}

LispStatus CLispImpl::f_vlax_put(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return callNamed(result, args, *engine, INVOKE_PROPERTYPUT, Values::Lisp);
}

LispStatus CLispImpl::f_vlax_invoke(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return callNamed(result, args, *engine, INVOKE_FUNC, Values::Lisp);
}

LispStatus CLispImpl::f_vlax_get_property(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return callNamed(result, args, *engine, INVOKE_PROPERTYGET, Values::Automation);
}

LispStatus CLispImpl::f_vlax_put_property(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return callNamed(result, args, *engine, INVOKE_PROPERTYPUT, Values::Automation);
}

LispStatus CLispImpl::f_vlax_invoke_method(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return callNamed(result, args, *engine, INVOKE_FUNC, Values::Automation);
}

LispStatus GetItemsFromVLACollection(IDispatch* collection, std::vector<ComPtr<IDispatch>>& items) {
  const auto keep = [&](const VARIANT& item) {
    if (CVyLISPImpl::LISV_IsValidDispatchPtr(item.object())) items.emplace_back(item.object());
  };

  // The enumerator is preferred. Only without one are the items fetched by number, from 0 to count
  // - 1: a Count of 3 asks for 0, 1 and 2, and an item that cannot be fetched is passed over. A
  // collection with neither member adds nothing and still succeeds.
  if (hasMember(*collection, u"_NewEnum")) {
    const std::optional<VARIANT> made = tryInvoke(collection, u"_NewEnum", INVOKE_PROPERTYGET);
    if (!made) return LispStatus::Ok;
    const auto walker = made->unknown() ? made->unknown()->QueryInterface<IEnumVARIANT>() : nullptr;
    if (!walker) return LispStatus::InvalidParameter;
    walker->Reset();
    for (VARIANT item; walker->Next(item) == S_OK;) keep(item);
  } else if (hasMember(*collection, u"Count")) {
    const std::int64_t count =
        tryInvoke(collection, u"Count", INVOKE_PROPERTYGET).value_or(VARIANT()).integer();
    if (count < 1 || !hasMember(*collection, u"Item")) return LispStatus::InvalidParameter;
    for (std::int64_t i = 0; i < count; ++i) {
      const auto item = tryInvoke(collection, u"Item", INVOKE_FUNC, {VARIANT::ofInteger(i)});
      if (item) keep(*item);
    }
  }
  return LispStatus::Ok;
}

// The variable is set, not bound: it is nil afterwards, and keeps its item after a failure.
LispStatus CLispImpl::f_vlax_for(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [name, source, body] = unpack<3>(args);
  ComPtr<IDispatch> collection;
  VY_TRY(objectArgument(source, collection));
  if (!body) return answerNil(result, *engine);
  // All items are gathered before the body first runs, so a body that adds or deletes members does
  // not disturb the walk.
  std::vector<ComPtr<IDispatch>> items;
  VY_TRY(GetItemsFromVLACollection(collection, items));

  Chain value(*engine);
  for (IDispatch* item : items) {
    tagnode* object;
    VY_TRY(engine->LISV_newNodeDispatch(&object, item));
    engine->setValue(name->car, object);
    VY_TRY(engine->store(engine->evaluateBody(body), value.out()));
    VY_TRY(engine->checkUserBreak());
  }
  VY_TRY(engine->LIAF_setzeVariableEinz(name->car, nullptr));
  return value.finish(result);
}

LispStatus CLispImpl::f_vlax_map_collection(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [source, function] = unpack<2>(args);
  // dispatchOf has no value for other cells and null for a released object; both become
  // InvalidParameter here, before objectArgument could give a status of its own.
  if (!dispatchOf(source).value_or(nullptr)) return LispStatus::InvalidParameter;
  ComPtr<IDispatch> collection;
  VY_TRY(objectArgument(source, collection));
  std::vector<ComPtr<IDispatch>> items;
  // Without a function nothing is enumerated, and the collection is still the answer.
  if (function) VY_TRY(GetItemsFromVLACollection(collection, items));

  Chain object(*engine), ignored(*engine);
  for (IDispatch* item : items) {
    VY_TRY(engine->checkUserBreak());
    VY_TRY(engine->LISV_newNodeDispatch(object.out(), item));
    VY_TRY(engine->apply(function, std::array<const tagnode*, 1>{object}, ignored.out()));
  }
  return answer(result, *engine, source);
}
