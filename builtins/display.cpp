// Temporary graphics, screens, views and viewports, menus and the progress indicator.

#include "builtins/points.h"
#include "host/menus.h"

namespace {

/// The shapes in which `vports` gives the host's chain.
enum ViewportForm { Pairs = 1, ListEach = 2, EntityData = 3, Values = 4 };

constexpr int kBuffersPerViewport = 3;
constexpr int kStatusLineBox = -1;

std::optional<int> optionalInteger(const tagnode* cell) {
  return isInt(cell) ? std::optional(integer(cell)) : std::nullopt;
}

void removeListMarkers(CVyAPI& host, HostChain& buffers) {
  gxa_resbufW* rest = buffers.take();
  for (gxa_resbufW** end = buffers.out(); rest;) {
    gxa_resbufW* buffer = std::exchange(rest, std::exchange(rest->next, nullptr));
    if (buffer->type == GXA_LIST_BEGIN || buffer->type == GXA_LIST_END) {
      host.RelRb(buffer);
    } else {
      *end = buffer;
      end = &buffer->next;
    }
  }
}

}  // namespace

LispStatus CLispImpl::f_grdraw(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [from, to, colour, flag] = unpack<4>(args);
  const bool highlight = isNumber(flag) ? number(flag) != 0 : isTrue(flag);
  return engine->LIAF_transGXAStatusAllg(
      result,
      api(*engine).GrDraw(OptionalPoint(from), OptionalPoint(to), integer(colour), highlight));
}

LispStatus CLispImpl::f_grvecs(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  Matrix matrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  if (args->cdr) VY_TRY(engine->LIAF_convLispMatrix2GxaMatrix(args->cdr, matrix));
  HostChain vectors(api(*engine));
  VY_TRY(engine->LIAF_convLispPar2Resbuf(firstElement(args), vectors));
  removeListMarkers(api(*engine), vectors);
  return answerOrNil(result, *engine, api(*engine).GrVecs(vectors, matrix), args);
}

LispStatus CLispImpl::f_grtext(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [first, second, third] = unpack<3>(args);
  const tagnode* shown = isInt(first) ? second : first;
  if (first && !isString(shown)) return LispStatus::InvalidParameter;
  const auto box = isString(first) ? kStatusLineBox : optionalInteger(first);
  return answerOrTranslate(result, *engine,
                           api(*engine).GrText(textOrNull(shown), box, optionalInteger(third)),
                           shown ? text(shown) : u"");
}

LispStatus CLispImpl::f_grclear(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return engine->LIAF_transGXAStatusAllg(result, api(*engine).GrClear());
}

LispStatus CLispImpl::f_redraw(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const bool named = isType(args, Node_Type::ENAME);
  const int mode = integerOr(named ? args->cdr : args, 0);
  return engine->LIAF_transGXAStatusAllg(
      result, api(*engine).Redraw(named ? entityName(args) : EntityName{}, mode));
}

LispStatus CLispImpl::f_graphscr(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return engine->LIAF_transGXAStatusAllg(result, api(*engine).GraphScr());
}

LispStatus CLispImpl::f_textscr(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return engine->LIAF_transGXAStatusAllg(result, api(*engine).TextScr());
}

LispStatus CLispImpl::f_textpage(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  api(*engine).TextPage();
  return answerNil(result, *engine);
}

LispStatus CLispImpl::f_cleartextscr(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  const HostCode code = api(*engine).ClearTextScr();
  if (code != HostCode::Ok) return engine->LIAF_transGXAStatusAllg(result, code);
  return engine->LISV_newNodeNichts(result);
}

LispStatus CLispImpl::f_setview(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (!firstElement(args)) return LispStatus::InvalidParameter;
  HostChain view(api(*engine));
  VY_TRY(engine->LIAF_convLListe2Resbuf(args->car, view));
  return answerOrNil(result, *engine, api(*engine).SetView(view, integerOr(args->cdr, 0)), args);
}

LispStatus CLispImpl::f_getactvport(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  std::array<std::int32_t, 2> active = {-1, -1};
  const HostCode code = api(*engine).GetActVport(active[0], active[1]);
  if (code != HostCode::Ok) return engine->LIAF_transGXAStatusAllg(result, code);
  return answerList(result, *engine, active);
}

LispStatus CLispImpl::f_setactvport(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const HostCode code =
      api(*engine).SetActVport(std::int16_t(integer(args)), std::int16_t(integer(args->cdr)));
  if (code != HostCode::Ok) return engine->LIAF_transGXAStatusAllg(result, code);
  return answerList(result, *engine, chain(args));
}

LispStatus CLispImpl::f_vports(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  HostChain viewports(api(*engine));
  if (api(*engine).VPorts(viewports.out()) != HostCode::Ok || !viewports) {
    return answerNil(result, *engine);
  }
  ListBuilder list(*engine);
  switch (integerOr(args, ListEach)) {
    case Pairs:
    case EntityData: return engine->LIAF_convResbuf2LListe(result, viewports);
    case Values: VY_TRY(engine->LIAF_convResbuf2LispPar(list.next(), viewports)); break;
    case ListEach:
      for (const gxa_resbufW* buffer = viewports; buffer;) {
        ListBuilder viewport(*engine);
        for (int i = 0; i < kBuffersPerViewport && buffer; ++i, buffer = buffer->next) {
          VY_TRY(engine->LIAF_convResbuf2Lisp(viewport.next(), *buffer));
        }
        VY_TRY(viewport.finish(list.next()));
      }
  }
  return list.finish(result);
}

LispStatus CLispImpl::f_menucmd(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (text(args).empty()) return LispStatus::InvalidParameter;
  CVyMenuManager* menus = GetVySystemServices()->GetMenuManager();
  if (!menus) return answerNil(result, *engine);
  CVyString reply;
  return answerOrNil(result, *engine, menus->MenuCommand(text(args), reply), reply);
}

LispStatus CLispImpl::f_menugroup(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  CVyMenuManager* menus = GetVySystemServices()->GetMenuManager();
  return answer(result, *engine, menus && menus->FindMenuGroup(text(args)) ? args : nullptr);
}

LispStatus CLispImpl::f_util_ui_progress(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (isString(args)) {
    api(*engine).ProgressStart(text(args));
    return answer(result, *engine, true);
  }
  if (isInt(args)) {
    api(*engine).ProgressSetPosition(integer(args));
    return answer(result, *engine, args);
  }
  if (args) return LispStatus::InvalidParameter;
  api(*engine).ProgressStop();
  return answerNil(result, *engine);
}
