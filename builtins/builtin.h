// What builtins are written with. A builtin takes its arguments, does the work and answers.
//
// The evaluator has tested the arguments against the record's descriptors, so a builtin checks only
// what those cannot say. An argument that the evaluator did not evaluate is part of the calling
// form: it may be read and shared, but never changed.
#pragma once

#include <ranges>

#include "engine/owners.h"
#include "host/services.h"

// Each `answer` makes a C++ value the result.

/// A cell that no program holds as a value: a symbol itself rather than a reference to it, a file's
/// descriptor, an add-on module, a node of the symbol index or a free cell.
inline bool isInternal(const tagnode* cell) {
  using enum Node_Type;
  return isType(cell, SYM, FILEDESC, GXAAPP, ADR, FREE);
}

inline LispStatus answerNil(tagnode** result, CVyLISPImpl& engine) {
  return engine.LISV_newNodeNIL(result);
}
/// T or nil. A template, so that no pointer passes for a truth value.
inline LispStatus answer(tagnode** result, CVyLISPImpl& engine, std::same_as<bool> auto truth) {
  return truth ? engine.LISV_newNodeBoolF(result, true) : engine.LISV_newNodeNIL(result);
}
inline LispStatus answer(tagnode** result, CVyLISPImpl& engine, std::int32_t value) {
  return engine.LISV_newNodeIntF(result, value);
}
inline LispStatus answer(tagnode** result, CVyLISPImpl& engine, double value) {
  return engine.LISV_newNodeDoublF(result, value);
}
inline LispStatus answer(tagnode** result, CVyLISPImpl& engine, WideView text) {
  return engine.LISV_newNodeWString(result, text);
}
inline LispStatus answer(tagnode** result, CVyLISPImpl& engine, std::string_view codePageText) {
  return engine.LISV_newNodeAString(result, codePageText);
}
inline LispStatus answer(tagnode** result, CVyLISPImpl& engine, const Point& point) {
  return engine.LISV_newNode3DListe(result, point);
}
inline LispStatus answer(tagnode** result, CVyLISPImpl& engine, const EntityName& name) {
  return engine.LISV_newNodeEname(result, name);
}
inline LispStatus answer(tagnode** result, CVyLISPImpl& engine, const SelectionName& name) {
  return engine.LISV_newNodeAS(result, name);
}
/// A copy of a cell; nil for null.
inline LispStatus answer(tagnode** result, CVyLISPImpl& engine, const tagnode* value) {
  return value ? engine.LISV_newNodeCopyTyp(result, value) : engine.LISV_newNodeNIL(result);
}
/// A cell that the arguments hold, as the result: shared, not copied. The evaluator copies it only
/// where it has to stand on its own, which a value that the next call reads in place never does.
/// Only for `*result`; a chain wants `answer`.
inline LispStatus answerFound(tagnode** result, CVyLISPImpl& engine, const tagnode* value) {
  if (!value || isNil(value)) return engine.LISV_newNodeNIL(result);
  if (isInternal(value)) return LispStatus::InvalidParameter;
  *result = share(const_cast<tagnode*>(value));
  return LispStatus::Ok;
}
template <class T>
LispStatus answer(tagnode** result, CVyLISPImpl& engine, const std::optional<T>& value) {
  return value ? answer(result, engine, *value) : engine.LISV_newNodeNIL(result);
}

/// A list of the values of a range; nil when it is empty.
LispStatus answerList(tagnode** result, CVyLISPImpl& engine, std::ranges::range auto&& values) {
  ListBuilder list(engine);
  for (const auto& value : values) VY_TRY(answer(list.next(), engine, value));
  return list.finish(result);
}

/// A dotted pair of two atoms.
LispStatus answerPair(tagnode** result, CVyLISPImpl& engine, const auto& key, const auto& value) {
  ListBuilder pair(engine);
  VY_TRY(answer(pair.next(), engine, key));
  VY_TRY(answer(pair.next(), engine, value));
  return pair.finishDotted(result);
}

/// Structural equality, as `LIIS_isEqual` tells it, with the commonest answers of a search through
/// a list at once: the element is the very list that was found before, or an entry of an
/// association list with another key.
inline LispStatus equalInSearch(CVyLISPImpl& engine, const tagnode* item, const tagnode* element,
                                bool& equal) {
  const tagnode *itemKey = firstElement(item), *elementKey = firstElement(element);
  if (itemKey && elementKey) {
    if (item == element) {
      equal = true;
      return LispStatus::Ok;
    }
    if (isInt(itemKey) && isInt(elementKey) && integer(itemKey) != integer(elementKey)) {
      equal = false;
      return LispStatus::Ok;
    }
  }
  return engine.LIIS_isEqual(item, element, equal);
}

/// Makes a C++ value that of the symbol with this exact name.
LispStatus setVariable(CVyLISPImpl& engine, WideView name, const auto& value) {
  tagnode *symbol, *cell;
  VY_TRY(engine.LISV_newNodeSym(&symbol, name));
  VY_TRY(answer(&cell, engine, value));
  engine.setValue(symbol, cell);
  return LispStatus::Ok;
}

// For a builtin that wraps one host operation. `value` is read after the operation has run, so it
// may be the operation's out-parameter.

/// The value when the host agrees, and otherwise what its answer translates to.
LispStatus answerOrTranslate(tagnode** result, CVyLISPImpl& engine, HostCode code,
                             const auto& value) {
  if (code != HostCode::Ok) return engine.LIAF_transGXAStatusAllg(result, code);
  return answer(result, engine, value);
}

/// The same, but a dialog that the user cancels is nil and no break.
LispStatus answerUnlessCancelled(tagnode** result, CVyLISPImpl& engine, HostCode code,
                                 const auto& value) {
  if (code == HostCode::Cancelled) return answerNil(result, engine);
  return answerOrTranslate(result, engine, code, value);
}

/// The value when the host agrees, and otherwise nil.
LispStatus answerOrNil(tagnode** result, CVyLISPImpl& engine, HostCode code, const auto& value) {
  return code == HostCode::Ok ? answer(result, engine, value) : answerNil(result, engine);
}

/// The texts at the start of a host chain, as a list. The chain goes back to the host.
inline LispStatus answerTexts(tagnode** result, CVyLISPImpl& engine, gxa_resbufW* buffers) {
  const HostChain owner(api(engine), buffers);
  ListBuilder list(engine);
  for (; buffers && buffers->type == GXA_TEXT; buffers = buffers->next) {
    VY_TRY(answer(list.next(), engine, textOf(*buffers)));
  }
  return list.finish(result);
}

/// Lets the host accept LISP output for the engine's document while the guard lives.
inline std::unique_ptr<CVyLispHelper::Guard> enableOutput(CVyLISPImpl& engine) {
  return GetVySystemServices()->GetLispHelper()->EnableLispOutputFunctions(
      api(engine).GetDocument());
}
