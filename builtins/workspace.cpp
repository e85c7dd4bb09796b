// What the host has besides a drawing's contents: its lists, palettes and toolbars, and the small
// services that its own menus call.

#include "builtins/builtin.h"

namespace {

/// The entries of the chain that a host operation gives; nil when the host refuses.
LispStatus answerEntries(tagnode** result, CVyLISPImpl& engine, auto operation,
                         auto&&... operands) {
  HostChain entries(api(engine));
  ListBuilder list(engine);
  if ((api(engine).*operation)(operands..., entries.out()) == HostCode::Ok && entries) {
    VY_TRY(engine.LIAF_convResbuf2LispPar(list.next(), entries));
  }
  return list.finish(result);
}

LispStatus answerChange(tagnode** result, CVyLISPImpl& engine, HostCode code) {
  return answerUnlessCancelled(result, engine, code, true);
}

/// Sets a state to the integer given or, without one, reads it. Either way it is the answer.
LispStatus answerState(tagnode** result, CVyLISPImpl& engine, const tagnode* wanted, auto set,
                       auto get, auto&&... name) {
  int state = integerOr(wanted, 0);
  const HostCode code =
      isInt(wanted) ? (api(engine).*set)(name..., state) : (api(engine).*get)(name..., state);
  return answerUnlessCancelled(result, engine, code, state);
}

LispStatus announce(tagnode** result, CVyLISPImpl& engine, const QString& message) {
  GetVySystemServices()->ShowMessage(message);
  return engine.LISV_newNodeNichts(result);
}

}  // namespace

// Lists.

LispStatus CLispImpl::f_getprinterlist(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return answerEntries(result, *engine, &CVyAPI::GetPrinterList);
}

LispStatus CLispImpl::f_getprinterpapersizes(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerEntries(result, *engine, &CVyAPI::GetPrinterPaperSizes, text(args));
}

LispStatus CLispImpl::f_getprofileslist(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  CVyString current;
  HostChain profiles(api(*engine));
  if (api(*engine).GetProfilesList(current, profiles.out()) != HostCode::Ok) {
    return answerNil(result, *engine);
  }
  ListBuilder both(*engine), names(*engine);
  for (const gxa_resbufW* profile = profiles; profile; profile = profile->next) {
    VY_TRY(engine->LIAF_convResbuf2Lisp(names.next(), *profile));
  }
  VY_TRY(answer(both.next(), *engine, current));
  VY_TRY(names.finish(both.next()));
  return both.finish(result);
}

LispStatus CLispImpl::f_layoutlist(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  CVyDocument* document = ACTIVE_DOCUMENT();
  if (!document || !document->GetDatabase()) return answerNil(result, *engine);
  std::map<int, CVyString> byTabOrder;
  for (const auto& layout : document->GetDatabase()->layouts()) {
    if (!layout.isModel) byTabOrder.emplace(layout.tabOrder, layout.name);
  }
  return answerList(result, *engine, byTabOrder | std::views::values);
}

LispStatus CLispImpl::f_orvnames(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  HostChain pairs(api(*engine));
  if (const HostCode code = api(*engine).GetOrvNames(pairs.out()); code != HostCode::Ok) {
    const LispStatus status = engine->LIAF_transGXAStatusAllg(result, code);
    return status == LispStatus::NoDatabase ? answerNil(result, *engine) : status;
  }
  ListBuilder drawings(*engine);
  for (const gxa_resbufW* number = pairs; number; number = number->next->next) {
    const gxa_resbufW* name = number->next;
    if (number->type != GXA_SHORT || !name || name->type != GXA_TEXT) {
      return LispStatus::InvalidParameter;
    }
    VY_TRY(answerPair(drawings.next(), *engine, int(number->value.int16), textOf(*name)));
  }
  return drawings.finish(result);
}

// Palettes.

LispStatus CLispImpl::f_palload(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerChange(result, *engine, api(*engine).PalLoad(text(args)));
}

LispStatus CLispImpl::f_palunload(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerChange(result, *engine, api(*engine).PalUnload(text(args)));
}

LispStatus CLispImpl::f_palshow(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerChange(result, *engine, api(*engine).PalShow(text(args)));
}

LispStatus CLispImpl::f_palhide(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerChange(result, *engine, api(*engine).PalHide(text(args)));
}

LispStatus CLispImpl::f_palopendlg(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return answerChange(result, *engine, api(*engine).PalOpenDialog());
}

LispStatus CLispImpl::f_palgetnameslist(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return answerEntries(result, *engine, &CVyAPI::PalGetNamesList);
}

// Toolbars.

LispStatus CLispImpl::f_toolbarstate(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerState(result, *engine, args->cdr, &CVyAPI::ToolbarSetState, &CVyAPI::ToolbarGetState,
                     text(args));
}

LispStatus CLispImpl::f_toolbarmatrixstate(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerState(result, *engine, args, &CVyAPI::ToolbarMatrixSetState,
                     &CVyAPI::ToolbarMatrixGetState);
}

LispStatus CLispImpl::f_toolbarmatrixtoolbarstate(tagnode** result, tagnode* args,
                                                  CVyLISPImpl* engine) {
  return answerState(result, *engine, args->cdr, &CVyAPI::ToolbarMatrixToolbarSetState,
                     &CVyAPI::ToolbarMatrixToolbarGetState, text(args));
}

LispStatus CLispImpl::f_toolbarmatrixgetnameslist(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return answerEntries(result, *engine, &CVyAPI::ToolbarMatrixGetNamesList);
}

LispStatus CLispImpl::f_toolbarmatrixtoolbaradd(tagnode** result, tagnode* args,
                                                CVyLISPImpl* engine) {
  return answerChange(result, *engine,
                      api(*engine).ToolbarMatrixToolbarAdd(text(args), integerOr(args->cdr, -1)));
}

LispStatus CLispImpl::f_toolbarmatrixtoolbarremove(tagnode** result, tagnode* args,
                                                   CVyLISPImpl* engine) {
  return answerOrNil(result, *engine, api(*engine).ToolbarMatrixToolbarRemove(text(args)), true);
}

// For the host's menus.

LispStatus CLispImpl::f_ai_selall(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  api(*engine).SSSetFirstToAll();
  return announce(result, *engine, tr("Everything has been selected"));
}

LispStatus CLispImpl::f_ai_deselect(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  api(*engine).SSSetFirst(nullptr);
  return announce(result, *engine, tr("Everything has been deselected"));
}

LispStatus CLispImpl::f_ai_draworder(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answer(result, *engine, text(args));
}

LispStatus CLispImpl::f_ai_viewports_alert(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return announce(result, *engine, '"' + tr("Command active in Sheet area only") + '"');
}
