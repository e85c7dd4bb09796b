// Calls out of compiled code, and the few functions that the machine itself provides.

#include "activex/automation.h"
#include "builtins/builtin.h"
#include "compiled/fas_vm.h"

namespace {

bool isInterruption(LispStatus status) {
  return status == LispStatus::UserBreak || status == LispStatus::Quit ||
         status == LispStatus::Exit;
}

/// A symbol from the code reaches a builtin as its name. It stays a symbol only where a string
/// would be refused, or could not do for it: `(mapcar 'function ...)`.
bool passesAsName(const tagnode* symbol, const ArgumentTest& test) {
  const auto accepts = [&test](Node_Type type) {
    return ArgumentTest(test).accept(type) == LispStatus::Ok;
  };
  if (!accepts(Node_Type::VAR)) return true;
  return accepts(Node_Type::STR) && !isFunction(symbolValue(symbol));
}

}  // namespace

// The call instructions differ in where the name comes from, and in the failures that they pass
// over with nil for a result.

LispStatus CVyFasVM::TryCallFromStack(int count) { return callPopped(count, Tolerance::AnyError); }

LispStatus CVyFasVM::CallFromStack(int count) {
  return callPopped(count, Tolerance::NoFunctionOrBadArgument);
}

LispStatus CVyFasVM::TryCallSymbol(int count, int index) {
  return callAndPush(hold(GetConstant(index)), count, Tolerance::AnyError);
}

LispStatus CVyFasVM::CallSymbol(int count, int index) {
  return callSlot(count, index, Tolerance::NoFunctionOrBadArgument);
}

LispStatus CVyFasVM::CallSymbolLong(int count, int index) {
  return callSlot(count, index, Tolerance::NoFunction);
}

// The name lies below the arguments.
LispStatus CVyFasVM::callPopped(int count, Tolerance tolerance) {
  CellSlots arguments(engine_);
  stack_.popInto(arguments, count);
  Chain name = stack_.pop();
  arguments.popInto(stack_, count);
  return callAndPush(std::move(name), count, tolerance);
}

LispStatus CVyFasVM::callSlot(int count, int index, Tolerance tolerance) {
  tagnode* symbol = symbolIn(GetConstant(index));
  if (!symbol) return NilForMany(count);
  const bool direct = isType(symbolValue(symbol), Node_Type::FASFUNC);
  return callAndPush(hold(symbol), count, direct ? Tolerance::None : tolerance);
}

LispStatus CVyFasVM::callAndPush(Chain name, int count, Tolerance tolerance) {
  CellSlots arguments(engine_);
  stack_.popInto(arguments, count);
  Chain value(engine_);
  const LispStatus status = tolerance == Tolerance::None ? callValueOf(name, arguments, value.out())
                                                         : CallByName(name, arguments, value.out());
  if (status == LispStatus::Ok) return pushOrNil(std::move(value));

  const Tolerance needed = status == LispStatus::NoFunction ? Tolerance::NoFunction
                           : status == LispStatus::InvalidParameter
                               ? Tolerance::NoFunctionOrBadArgument
                               : Tolerance::AnyError;
  if (tolerance < needed || isInterruption(status)) return status;
  engine_.forgetFailure();
  return PushNil();
}

LispStatus CVyFasVM::CallByName(tagnode* entry, const CellSlots& arguments, tagnode** result) {
  const WideView name = SymbolName(entry);
  const auto is = [name](WideView own) {
    return name.size() == own.size() && equalsIgnoringCase(name, own);
  };
  if (name.empty()) return LispStatus::NoFunction;
  if (is(u"COLLECT-INIT")) return CollectInit(valueIn(arguments[0]), result);
  if (is(u"COLLECT-NEXT")) return CollectNext(result);
  if (is(u"COLLECT-RELEASE")) return CollectRelease(result);
  if (is(u"_AL-BIND-ALIST")) return BindAlist(valueIn(arguments[0]), result);

  tagnode* symbol = symbolIn(entry);
  if (name == u"ADS-CMD") {
    VY_TRY(engine_.LISV_newNodeSym(&symbol, u"COMMAND"));
  } else if (!symbol) {
    VY_TRY(engine_.LISV_newNodeSym(&symbol, name));
  }
  if (!symbolValue(symbol) && equalsIgnoringCase(name.substr(0, 4), u"VLA-")) {
    const CVyString member = upperCased(name);
    VY_TRY(engine_.DefineVLAFunc(member));
    VY_TRY(engine_.LISV_newNodeSym(&symbol, member));
  }
  return callValueOf(symbol, arguments, result);
}

LispStatus CVyFasVM::callValueOf(tagnode* symbol, const CellSlots& arguments, tagnode** result) {
  // The function may assign to the very symbol that holds it.
  const Chain function = hold(symbolValue(symbol));
  if (isBuiltin(function)) return callBuiltin(symbol, function, arguments, result);
  if (isType(function, Node_Type::FASFUNC)) {
    const auto [record, machine] = function->as.compiled;
    const CallScope call(engine_, symbol, function);
    return call.end(machine->CallFunction(*record, arguments, result));
  }
  if (!isType(function, Node_Type::LIST)) return LispStatus::NoFunction;

  CellSlots call(engine_);
  VY_TRY(engine_.LISV_newNodeVar(call.push(), symbol));
  for (tagnode* argument : arguments) VY_TRY(detach(hold(argument), call.push()));
  return engine_.apply(call[0], {call.begin() + 1, call.end()}, result);
}

LispStatus CVyFasVM::callBuiltin(const tagnode* symbol, const tagnode* function,
                                 const CellSlots& arguments, tagnode** result) {
  const tagFNCINFO& record = *function->as.record;
  ListBuilder values(engine_);
  ArgumentTest test(record);
  for (tagnode* argument : arguments) {
    VY_TRY(test.expectMore());
    tagnode** value = values.next();
    VY_TRY(isType(argument, Node_Type::SYM) && passesAsName(argument, test)
               ? engine_.LISV_newNodeWStr(value, symbolName(argument))
               : detach(hold(argument), value));
    VY_TRY(test.accept((*value)->type));
  }
  VY_TRY(test.finish());
  const CallScope call(engine_, symbol, function);
  VY_TRY(call.end(guarded([&] { return record.function(result, values.first(), &engine_); })));
  return engine_.ownResult(result);
}

// Walks over automation collections, which nest.

LispStatus CVyFasVM::CollectInit(Chain collection, tagnode** result) {
  IDispatch* object = dispatchOf(collection).value_or(nullptr);
  if (!engine_.LISV_IsValidDispatchPtr(object)) return answerNil(result, engine_);
  std::vector<ComPtr<IDispatch>> items;
  VY_TRY(GetItemsFromVLACollection(object, items));
  ListBuilder list(engine_);
  for (const auto& item : items) VY_TRY(engine_.LISV_newNodeDispatch(list.next(), item.get()));
  iterators_.push(hold(list.first()));
  return list.finish(result);
}

LispStatus CVyFasVM::CollectNext(tagnode** result) {
  if (!iterators_.top()) return answerNil(result, engine_);
  const Chain item = iterators_.pop();
  iterators_.push(hold(item->cdr));
  return answer(result, engine_, item);
}

LispStatus CVyFasVM::CollectRelease(tagnode** result) {
  iterators_.pop();
  return answerNil(result, engine_);
}

// Binds each name of a list to the local in the same position, until the frame ends.
LispStatus CVyFasVM::BindAlist(Chain names, tagnode** result) {
  int position = 0;
  for (tagnode* name = firstElement(names); isTrue(name); name = name->cdr, ++position) {
    if (!isSymbol(name)) continue;
    if (!frames_.empty()) saveBinding(name->car);
    VY_TRY(assign(name->car, hold(local(position))));
  }
  return detach(std::move(names), result);
}
