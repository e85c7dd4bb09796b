// What reaches beyond the running program: other documents, the blackboard and the host's commands.

#include <QFileInfo>

#include "builtins/builtin.h"
#include "engine/global_namespace.h"

namespace {

// The blackboard is an engine of its own, held by the global namespace. Its cells do not belong to
// the calling engine, so values are imported in either direction instead of being handed over.
CVyLISPImpl& blackboard() { return GetLispGlobalNamespace()->blackboard(); }

// Only tells whether a search succeeds; the path found is dropped. A name is tried as given and
// then with .lsp added, unless it already ends in a program suffix: "tools.v2" leads to a second
// search for "tools.v2.lsp", "tools.fas" does not.
bool findsProgram(CVyLISPImpl& engine, const CVyString& name) {
  CVyString path;
  if (engine.LIFI_findfile(name, path) == LispStatus::Ok) return true;
  const QString suffix = QFileInfo(name.qt()).suffix().toLower();
  return suffix != "lsp" && suffix != "vlx" && suffix != "fas" &&
         engine.LIFI_findfile(name + u".lsp", path) == LispStatus::Ok;
}

/// A list must be a point, or an entity with the point at which it is picked.
LispStatus checkCommandToken(const tagnode* token) {
  using enum Node_Type;
  if (isNumber(token) || isString(token) || isType(token, ENAME, PICKSET)) return LispStatus::Ok;
  if (!isListCell(token)) return LispStatus::InvalidParameter;
  Point point;
  // For an entity with its point the first element is stepped over and the point is read from the
  // second; otherwise the list itself has to read as a point.
  return CVyLISPImpl::LIAF_getPkt(isType(token->car, ENAME) ? token->car->cdr : token, point);
}

}  // namespace

LispStatus CLispImpl::f_vl_doc_ref(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, symbolValue(args->car));
}

LispStatus CLispImpl::f_vl_doc_set(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  VY_TRY(engine->LIAF_setzeVariableEinz(args->car, args->cdr));
  return answer(result, *engine, args->cdr);
}

LispStatus CLispImpl::f_vl_bb_ref(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // A name that has no symbol on the blackboard is no error: a null value is passed on in place of
  // the symbol's value.
  const tagnode* symbol = blackboard().findSymbol(symbolName(args->car));
  return importValue(*engine, result, symbol ? symbolValue(symbol) : nullptr);
}

LispStatus CLispImpl::f_vl_bb_set(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // The variable is found by name, since the symbol cell in the arguments belongs to the calling
  // engine.
  VY_TRY(importVariable(blackboard(), symbolName(args->car), args->cdr));
  return answer(result, *engine, args->cdr);
}

LispStatus CLispImpl::f_vl_propagate(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const tagnode* symbol = args->car;
  VY_TRY(GetLispGlobalNamespace()->PropagateVariable(symbolName(symbol), symbolValue(symbol)));
  return answer(result, *engine, symbolValue(symbol));
}

LispStatus CLispImpl::f_vl_load_all(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // The search comes first, so a file that cannot be found is reported now and never joins the
  // list. What is added is the name as given, not the path found.
  if (!findsProgram(*engine, text(args))) {
    engine->failedFile = text(args);
    return LispStatus::LoadFailed;
  }
  VY_TRY(GetLispGlobalNamespace()->AddLoadAllFile(text(args)));
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_vl_load_com(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  // Both are needed: the loaded extension and a dispatch object from the host.
  if (!engine->IsCOMExtensionLoaded() || !GetVySystemServices()->GetApplicationDispatch()) {
    return LispStatus::ComExtensionFailed;
  }
  return engine->LISV_newNodeNichts(result);
}

LispStatus CLispImpl::f_vl_load_reactors(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return engine->LISV_newNodeNichts(result);
}

LispStatus CLispImpl::f_vl_acad_defun(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const WideView name = symbolName(args->car);
  // Only names with the prefix become commands, and they are registered without it: C:FOO becomes
  // the command FOO. If that fails the answer is nil and the function is not registered either.
  if (name.starts_with(u"C:") &&
      engine->LIEF_VTCMD_RegisterCmd(name.substr(2), CommandOrigin::Lisp) != LispStatus::Ok) {
    return answerNil(result, *engine);
  }
  // The function keeps its full name, prefix included. Its definition serves as the key, by which
  // f_vl_acad_undefun later forgets it.
  if (const void* key = definitionOf(symbolValue(args->car))) {
    engine->LIEF_RegisterLispFunction(name, key);
  }
  return answer(result, *engine, name);
}

LispStatus CLispImpl::f_vl_acad_undefun(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const WideView name = symbolName(args->car);
  // The outcome is ignored, so that the function name is forgotten even if the command could not
  // be removed.
  if (name.starts_with(u"C:")) (void)engine->LIEF_VTCMD_UnregCmd(name.substr(2));
  engine->forgetFunctionName(definitionOf(symbolValue(args->car)));
  return answer(result, *engine, 0);
}

LispStatus CLispImpl::f_vl_cmdf(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // The whole chain is checked before anything is sent, so a wrong token at the end cannot leave a
  // command half fed. The first nil ends the check with the answer nil, and nothing is sent.
  for (const tagnode* token : chain(args)) {
    if (isNil(token)) return answerNil(result, *engine);
    VY_TRY(checkCommandToken(token));
  }
  if (args) {
    // The answer of f_command goes to a temporary chain and is dropped, because this function
    // answers T itself.
    VY_TRY(f_command(Chain(*engine).out(), args, engine));
  } else {
    HostChain cancel(api(*engine));
    if (!cancel.append(GXA_CANCELLED)) return LispStatus::NoHostMemory;
    api(*engine).Command(cancel);
  }
  return answer(result, *engine, true);
}
