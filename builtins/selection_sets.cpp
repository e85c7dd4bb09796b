// Selection sets, the pick-first selection, and the wildcard patterns of filters.

#include "builtins/builtin.h"

namespace {

const SelectionName* setOrNull(const tagnode* cell) {
  return isType(cell, Node_Type::PICKSET) ? &selectionName(cell) : nullptr;
}

/// Moves on when the argument is nil, which holds the place of one that is left out.
bool skipNil(const tagnode*& argument) {
  if (!isNil(argument)) return false;
  argument = argument->cdr;
  return true;
}

std::optional<Point> takePoint(const tagnode*& argument) {
  Point point;
  if (CVyLISPImpl::LIAF_getPkt(argument, point) != LispStatus::Ok) return std::nullopt;
  argument = argument->cdr;
  return point;
}

/// The modes that select by a polygon or a fence.
bool needsPointList(const CVyString& mode) {
  const QString name = mode.qt().toUpper();
  return name.contains("WP") || name.contains("CP") || name.contains('F');
}

}  // namespace

LispStatus CLispImpl::f_ssget(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  SelectionRequest request{.mode = textOrNull(args)};
  const tagnode* next = request.mode ? args->cdr : args;
  if (!skipNil(next) && (request.first = takePoint(next))) request.second = takePoint(next);

  HostChain points(api(*engine)), filter(api(*engine));
  // A filter such as ((10 1 2)) looks like a list of points, and must not be lost as one.
  if (next && !skipNil(next) && (next->cdr || needsPointList(request.mode))) {
    const LispStatus status = engine->LIAF_getPktL(next, points);
    if (status == LispStatus::NoPoint) {
      points.reset();
    } else {
      VY_TRY(status);
      next = next->cdr;
    }
  }
  if (isTrue(next)) VY_TRY(engine->LIAF_getFltL(next, filter));
  request.points = points;
  request.filter = filter;

  SelectionName set{};
  return answerOrTranslate(result, *engine, api(*engine).SSGet(request, set), set);
}

LispStatus CLispImpl::f_ssadd(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (args && !isType(args, Node_Type::ENAME)) return LispStatus::InvalidParameter;
  const auto [entity, given] = unpack<2>(args);
  SelectionName set{};
  const HostCode code =
      api(*engine).SSAdd(entity ? entityName(entity) : EntityName{}, setOrNull(given), set);
  return answerOrTranslate(result, *engine, code, set);
}

LispStatus CLispImpl::f_ssdel(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const SelectionName set = selectionName(args->cdr);
  return answerOrTranslate(result, *engine, api(*engine).SSDel(entityName(args), set), set);
}

LispStatus CLispImpl::f_ssmemb(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const HostCode code = api(*engine).SSMemb(entityName(args), selectionName(args->cdr));
  return answerOrTranslate(result, *engine, code, args);
}

LispStatus CLispImpl::f_sslength(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  if (isNil(args)) return answer(result, *engine, 0);
  if (!setOrNull(args)) return LispStatus::InvalidParameter;
  std::int32_t count = 0;
  return answerOrTranslate(result, *engine, api(*engine).SSLength(selectionName(args), count),
                           count);
}

LispStatus CLispImpl::f_ssname(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const std::int32_t index = engine->LIAF_FloattoLong(number(args->cdr)).value_or(-1);
  EntityName entity{};
  const HostCode code = api(*engine).SSName(selectionName(args), index, entity);
  return answerOrTranslate(result, *engine, code, entity);
}

LispStatus CLispImpl::f_ssnamex(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const std::int32_t index = integerOr(args->cdr, -1);
  if (index < -1) return LispStatus::InvalidParameter;
  HostChain entries(api(*engine));
  const HostCode code = api(*engine).SSNameX(entries.out(), selectionName(args), index);
  if (code != HostCode::Ok) return engine->LIAF_transGXAStatusAllg(result, code);
  ListBuilder list(*engine);
  if (entries) VY_TRY(engine->LIAF_convResbuf2LispPar(list.next(), entries));
  return list.finish(result);
}

LispStatus CLispImpl::f_ssdbno(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  std::int32_t document = 0;
  const HostCode code = api(*engine).SSGetDbNo(selectionName(args), document);
  return answerOrTranslate(result, *engine, code, document);
}

LispStatus CLispImpl::f_ssgetfirst(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  std::array<std::optional<SelectionName>, 2> sets;
  if (api(*engine).SSGetFirst(sets[0], sets[1]) != HostCode::Ok) sets = {};
  return answerList(result, *engine, sets);
}

LispStatus CLispImpl::f_sssetfirst(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const HostCode code = api(*engine).SSSetFirst(setOrNull(args ? args->cdr : nullptr));
  if (code != HostCode::Ok) return engine->LIAF_transGXAStatusAllg(result, code);
  const auto keepSet = [](const tagnode* cell) { return setOrNull(cell) ? cell : nullptr; };
  return answerList(result, *engine, chain(args) | std::views::transform(keepSet));
}

LispStatus CLispImpl::f_setpreselect(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerOrTranslate(result, *engine, api(*engine).SetPreselect(setOrNull(args)), true);
}

LispStatus CLispImpl::f_remove(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerOrTranslate(result, *engine, api(*engine).Remove(selectionName(args)), true);
}

LispStatus CLispImpl::f_removeall(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return answerOrTranslate(result, *engine, api(*engine).RemoveAll(), true);
}

LispStatus CLispImpl::f_remdelall(tagnode** result, tagnode*, CVyLISPImpl* engine) {
  return answerOrTranslate(result, *engine, api(*engine).RemDelAll(), true);
}

LispStatus CLispImpl::f_wcmatch(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return answerOrTranslate(result, *engine, api(*engine).WcMatch(text(args), text(args->cdr)),
                           true);
}
