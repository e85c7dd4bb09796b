// Reading, making, changing, walking and picking entities.

#include "builtins/data_lists.h"

namespace {

// Together with the test for negative numbers in f_entpos this allows the positions 0 to 4.
constexpr int kLastEntityPosition = 4;

/// A keyword in place of a pick prints without quote marks.
LispStatus answerNoPick(tagnode** result, CVyLISPImpl& engine, HostCode code) {
  // The host's code says only that a keyword was typed, so its text has to be fetched by a second
  // call. If that fails, the code is translated like that of any other missed pick.
  CVyString keyword;
  if (code == HostCode::Keyword && api(engine).GetInput(keyword) == HostCode::Ok) {
    return engine.LISV_newNodeWStr(result, keyword);
  }
  return engine.LIAF_transGXAStatusAllg(result, code);
}

/// (entity point), and for an entity inside block references also their matrix and their names.
LispStatus answerPick(tagnode** result, CVyLISPImpl& engine, HostCode code, const EntityPick& pick,
                      const Matrix& toWorld = {}, const gxa_resbufW* containers = nullptr) {
  // The pick, the matrix and the containers are read only after this test, since they hold nothing
  // useful when the host reports anything but success.
  if (code != HostCode::Ok) return answerNoPick(result, engine, code);
  ListBuilder list(engine);
  VY_TRY(answer(list.next(), engine, pick.entity));
  VY_TRY(answer(list.next(), engine, pick.point));
  // With containers the answer grows from two elements to four: entity, point, matrix and a nested
  // list of names. The names have a builder of their own because they form one element of the
  // outer list.
  if (containers) {
    VY_TRY(engine.LISV_newNodeMatrix(list.next(), toWorld));
    ListBuilder names(engine);
    VY_TRY(engine.LIAF_convResbuf2LispPar(names.next(), containers));
    VY_TRY(names.finish(list.next()));
  }
  return list.finish(result);
}

}  // namespace

LispStatus CLispImpl::f_entget(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [name, applications] = unpack<2>(args);
  if (!applications) return answerDataList(result, *engine, api(*engine).EntGet(entityName(name)));
  // Once the argument is given it must be a list with something in it: an explicit nil is refused
  // here, whereas leaving the argument out takes the plain EntGet above.
  if (!isType(applications, Node_Type::LIST) || isNil(applications)) {
    return LispStatus::InvalidParameter;
  }
  HostChain patterns(api(*engine));
  // The application names are upper-cased and joined into one chain for a single call. One element
  // that is not a string refuses the whole request before the host is asked.
  for (const tagnode* application : elements(applications)) {
    if (!isString(application)) return LispStatus::InvalidParameter;
    if (!patterns.appendText(upperCased(text(application)))) return LispStatus::NoHostMemory;
  }
  return answerDataList(result, *engine, api(*engine).EntGetX(entityName(name), patterns));
}

LispStatus CLispImpl::f_entmod(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // An empty list is answered with nil at once, without asking the host.
  if (isNil(args)) return answerNil(result, *engine);
  HostChain data(api(*engine));
  VY_TRY(readDataList(*engine, args, data));
  // The answer is built from the data that was sent, not from the entity as it now stands;
  // f_entmake, by contrast, reads the new entity back.
  if (api(*engine).EntMod(data) == HostCode::Ok) {
    return engine->LIAF_convResbuf2LListe(result, data);
  }
  // The error number is looked at straight after the failed call, before another host call could
  // change it. It only decides whether a message is printed; the answer is nil in either case.
  if (engine->GetKernel()->GetErrNo() == HostError::UnregisteredApplication) {
    VY_TRY(engine->LIEF_VTIO_Write(CVyString(tr("Invalid application name in 1001 group"))));
  }
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_entmake(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  HostChain data(api(*engine));
  VY_TRY(readDataList(*engine, args, data));
  EntityName made{};
  // EntMakeX gives the name of the new entity, which is needed to read its data list back. A
  // refusal by the host is nil and not an error.
  switch (const HostCode code = api(*engine).EntMakeX(data, made)) {
    case HostCode::Ok: return answerDataList(result, *engine, api(*engine).EntGet(made));
    case HostCode::Keyword: return engine->LIAF_transGXAStatus(result, code);
    default: return answerNil(result, *engine);
  }
}

LispStatus CLispImpl::f_entmakex(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  HostChain data(api(*engine));
  VY_TRY(readDataList(*engine, args, data));
  EntityName made{};
  const HostCode code = api(*engine).EntMakeX(data, made);
  // The host names the block that an ENDBLK closes as a keyword, as it does for entmake.
  if (code == HostCode::Keyword) return engine->LIAF_transGXAStatus(result, code);
  // Unlike f_entmake this answers the entity name itself, without reading the data back.
  return answerOrNil(result, *engine, code, made);
}

LispStatus CLispImpl::f_entdel(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // On success the answer is the entity name that was passed in, taken from the argument cell.
  return answerOrTranslate(result, *engine, api(*engine).EntDel(entityName(args)), args);
}

LispStatus CLispImpl::f_entupd(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerOrTranslate(result, *engine, api(*engine).EntUpd(entityName(args)), args);
}

LispStatus CLispImpl::f_entcheck(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // An argument of another type is answered with nil here, not with an error.
  if (!isType(args, Node_Type::ENAME)) return answerNil(result, *engine);
  return answerOrNil(result, *engine, engine->LIAF_lisp_entcheck(args), args);
}

LispStatus CLispImpl::f_entnext(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // Without an entity name in the argument the host is given a null pointer, not an empty name.
  const EntityName* name = isType(args, Node_Type::ENAME) ? &entityName(args) : nullptr;
  EntityName next{};
  return answerOrTranslate(result, *engine, api(*engine).EntNext(name, next), next);
}

LispStatus CLispImpl::f_entlast(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  EntityName last{};
  return answerOrTranslate(result, *engine, api(*engine).EntLast(last), last);
}

LispStatus CLispImpl::f_entpos(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const std::int32_t position = integer(args);
  // The range is tested on the full integer before it is narrowed to 16 bits. Otherwise 65536
  // would wrap to 0 and pass for a valid position.
  if (position < 0 || position > kLastEntityPosition) return LispStatus::InvalidParameter;
  EntityName name{};
  return answerOrTranslate(result, *engine, api(*engine).EntPos(std::int16_t(position), name),
                           name);
}

LispStatus CLispImpl::f_handent(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  EntityName name{};
  return answerOrNil(result, *engine, api(*engine).HandEnt(text(args), name), name);
}

LispStatus CLispImpl::f_entsel(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  EntityPick pick;
  // The pick is filled and passed on within one argument list. That works because answerPick takes
  // it by reference and so sees what EntSel wrote, whichever argument is evaluated first.
  return answerPick(result, *engine, api(*engine).EntSel(textOrNull(args), pick), pick);
}

LispStatus CLispImpl::f_nentsel(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  EntityPick pick;
  Matrix toWorld{};
  HostChain containers(api(*engine));
  // The host is called in a statement of its own, because the chain is turned into a plain pointer
  // for answerPick. Within one argument list that could happen before the chain is filled.
  const HostCode code = api(*engine).NEntSel(textOrNull(args), pick, toWorld, containers.out());
  return answerPick(result, *engine, code, pick, toWorld, containers);
}

LispStatus CLispImpl::f_nentselp(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const char16_t* prompt = nullptr;
  EntityPick pick;
  bool hasPoint = false;
  // The arguments are told apart by their type and not by their place: a list with elements is the
  // point, a string is the prompt. Of several points the last one counts, of several prompts the
  // first.
  for (const tagnode* argument : chain(args)) {
    if (firstElement(argument)) {
      VY_TRY(engine->LIAF_getPkt(argument, pick.point));
      hasPoint = true;
    } else if (isString(argument)) {
      if (!prompt) prompt = textOrNull(argument);
    } else if (argument->cdr) {
      return LispStatus::InvalidParameter;
    }
  }
  Matrix toWorld{};
  HostChain containers(api(*engine));
  // The flag tells the host that the point in the pick was supplied by the program, as an
  // untouched pick looks no different.
  const HostCode code = api(*engine).NEntSelP(prompt, pick, hasPoint, toWorld, containers.out());
  return answerPick(result, *engine, code, pick, toWorld, containers);
}
