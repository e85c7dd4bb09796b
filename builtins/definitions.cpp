// Defining functions and assigning to symbols.

#include "builtins/shortcut.h"

namespace {

bool namesCommand(const tagnode* symbol) { return symbol->flags & CellFlag::Command; }

/// Gives a symbol its value. A "C:" name is a command of the host for as long as it is a function.
LispStatus assign(CVyLISPImpl& engine, tagnode* symbol, tagnode* value) {
  engine.setValue(symbol, value);
  if (!namesCommand(symbol)) [[likely]] {
    return LispStatus::Ok;
  }
  const WideView command = symbolName(symbol).substr(2);
  return isFunction(value) ? engine.LIEF_VTCMD_RegisterCmd(command, CommandOrigin::Lisp)
                           : engine.LIEF_VTCMD_UnregCmd(command);
}

/// Assigns to each name the value of the form behind it, and gives the last value.
[[gnu::always_inline]] inline Operand assignPairs(CVyLISPImpl& engine, const tagnode* name) {
  if (!name) return LispStatus::MissingParameter;
  for (;; name = name->cdr->cdr) {
    if (!isSymbol(name)) return LispStatus::InvalidParameter;
    if (!name->cdr) return LispStatus::MissingParameter;
    const Operand value = engine.evaluate(name->cdr);
    tagnode* cell = symbolValue(name->car);
    // A number keeps the cell of the number before, as long as nobody else can see it change.
    if (value.isNumber() && isType(cell, Node_Type::INT, Node_Type::REAL) && cell->refCount == 1 &&
        !namesCommand(name->car)) {
      if (value.isInteger()) {
        cell->type = Node_Type::INT;
        cell->as.integer = value.integer();
      } else {
        cell->type = Node_Type::REAL;
        cell->as.real = value.number();
      }
    } else if (value.isCell() && !value.cell()->cdr) {
      // A variable can hold a cell that is in no chain, shared or not.
      VY_TRY(assign(engine, name->car, value.cell()));
    } else {
      VY_TRY(engine.store(value, &cell));
      VY_TRY(assign(engine, name->car, cell));
    }
    if (!name->cdr->cdr) return value.isCell() ? Operand::of(symbolValue(name->car)) : value;
  }
}

/// A parameter list with nothing but its symbols. It stays a LIST cell even when it is empty.
LispStatus LIAF_ListCleanup(CVyLISPImpl& engine, tagnode** out, const tagnode* parameters) {
  ListBuilder names(engine);
  for (const tagnode* name : elements(parameters)) {
    if (isSymbol(name)) VY_TRY(names.appendCopy(name));
  }
  VY_TRY(engine.LISV_newNodeOpenBracket(out));
  (*out)->car = names.take();
  return LispStatus::Ok;
}

LispStatus f_defun_base(tagnode** result, tagnode* args, CVyLISPImpl& engine, std::uint8_t flags) {
  tagnode* function;
  VY_TRY(CLispImpl::f_lambda(&function, args->cdr, &engine));
  function->flags = flags;
  engine.LIEF_RegisterLispFunction(symbolName(args->car), function->car);
  VY_TRY(assign(engine, args->car, function));
  return answer(result, engine, args);
}

}  // namespace

LispStatus CLispImpl::f_lambda(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!engine->LIIS_isListe(args)) return LispStatus::InvalidParameter;
  ListBuilder function(*engine);
  VY_TRY(LIAF_ListCleanup(*engine, function.next(), args));
  VY_TRY(function.appendCopies(chain(args->cdr)));
  return function.finish(result);
}

LispStatus CLispImpl::f_defun(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return f_defun_base(result, args, *engine, CellFlag::FunctionBody);
}

LispStatus CLispImpl::f_defun_q(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return f_defun_base(result, args, *engine, 0);
}

LispStatus CLispImpl::f_setq(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(assignPairs(*engine, args), result);
}

Operand CLispImpl::quick_setq(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO&) {
  return within(engine, head, assignPairs(engine, head->cdr));
}

LispStatus CLispImpl::f_set(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  tagnode* value;
  VY_TRY(engine->LISV_newNodeCopyTyp(&value, args->cdr));
  VY_TRY(assign(*engine, args->car, value));
  return answer(result, *engine, args->cdr);
}
