// Types, truth and symbols.

#include "builtins/shortcut.h"

namespace {

constexpr const char16_t* arr_NodeTypeString[] = {
#define CELL_TYPE(name, code, printed, classes) u##printed,
#include "engine/cell_types.def"
#undef CELL_TYPE
};

}  // namespace

LispStatus CLispImpl::f_type(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (isNil(args)) return answerNil(result, *engine);
  const Node_Type type = args->flags & CellFlag::FunctionBody ? Node_Type::SUBR_V : args->type;
  // Programs ask for types often, and a search of the symbols by name is long.
  tagnode*& symbol = engine->typeSymbol(type);
  if (!symbol) VY_TRY(engine->LISV_newNodeSym(&symbol, arr_NodeTypeString[int(type)]));
  return engine->LISV_newNodeVar(result, symbol);
}

LispStatus CLispImpl::f_not(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, isNil(args));
}

Operand CLispImpl::quick_not(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  return unaryCall(engine, head, record, kAnyValues, [&](Operand value) {
    engine.discard(value);
    return Operand(value.isNil());
  });
}

LispStatus CLispImpl::f_numberp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, isNumber(args));
}

Operand CLispImpl::quick_numberp(CVyLISPImpl& engine, const tagnode* head,
                                 const tagFNCINFO& record) {
  return unaryCall(engine, head, record, kAnyValues, [&](Operand value) {
    engine.discard(value);
    return Operand(value.isNumber());
  });
}

LispStatus CLispImpl::f_boundp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (isSymbol(args)) return answer(result, *engine, isTrue(symbolValue(args->car)));
  return answer(result, *engine, args->type == Node_Type::BOOL && args->as.truth);
}

LispStatus CLispImpl::f_vl_symbolp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, isSymbol(args));
}

LispStatus CLispImpl::f_vl_symbol_name(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, symbolName(args->car));
}

LispStatus CLispImpl::f_vl_symbol_value(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, symbolValue(args->car));
}

LispStatus CLispImpl::f_atomsf(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const tagnode* names = args->cdr;
  if (integer(args) > 1 || (names && names->type != Node_Type::LIST)) {
    return LispStatus::MissingParameter;
  }
  ListBuilder family(*engine);
  const auto isDefined = [](const tagnode* symbol) {
    return symbol && isTrue(symbolValue(symbol));
  };
  const auto append = [&](tagnode* symbol) {
    if (!isDefined(symbol)) return answerNil(family.next(), *engine);
    return integer(args) == 1 ? answer(family.next(), *engine, symbolName(symbol))
                              : engine->LISV_newNodeVar(family.next(), symbol);
  };

  if (!names) {
    for (tagnode* symbol : engine->symbols()) {
      if (isDefined(symbol)) VY_TRY(append(symbol));
    }
  }
  for (const tagnode* name : elements(names)) {
    if (!isString(name)) return LispStatus::InvalidParameter;
    VY_TRY(append(engine->findSymbol(upperCased(text(name)))));
  }
  return family.finish(result);
}
