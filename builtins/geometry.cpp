// Measuring, constructing and transforming points.

#include "builtins/shortcut.h"

namespace {

/// Reads the leading arguments as points. `flat` says whether any of them has only two coordinates.
template <std::size_t count>
LispStatus readPoints(const tagnode* args, std::array<Point, count>& points, bool& flat) {
  flat = false;
  for (Point& point : points) {
    bool is2D;
    // The step to the next argument is taken in the same expression that reads the present one.
    // The first argument that is no point ends the reading with its error.
    VY_TRY(CVyLISPImpl::LIAF_getPkt(std::exchange(args, args->cdr), point, &is2D));
    flat |= is2D;
  }
  return LispStatus::Ok;
}

// Works for both the ordinary and the quick call. The heights are passed on as given, whereas
// distanceOf levels them. A failed reading leaves as an Operand that carries the status.
Operand angleOf(CVyLISPImpl& engine, const tagnode* from, const tagnode* to) {
  Point start, end;
  VY_TRY(CVyLISPImpl::LIAF_getPkt(from, start));
  VY_TRY(CVyLISPImpl::LIAF_getPkt(to, end));
  return Operand(api(engine).Angle(start, end));
}

/// Where a point has no height the distance is taken in a plane: both ends at one height, which may
/// as well be that of the origin as the current elevation.
Operand distanceOf(CVyLISPImpl& engine, const tagnode* from, const tagnode* to) {
  Point start, end;
  bool startFlat, endFlat;
  VY_TRY(CVyLISPImpl::LIAF_getPkt(from, start, &startFlat));
  VY_TRY(CVyLISPImpl::LIAF_getPkt(to, end, &endFlat));
  // From (0 0) to (3 4 12) the distance is therefore 5; with the height counted it would be 13.
  if (startFlat || endFlat) start[2] = end[2] = 0;
  return Operand(api(engine).Distance(start, end));
}

LispStatus answerPoint(tagnode** result, CVyLISPImpl& engine, const Point& point, bool flat) {
  // The answer has as many coordinates as the input had: two for a flat point, else three.
  return flat ? engine.LISV_newNode2DListe(result, point) : answer(result, engine, point);
}

Operand polarOf(CVyLISPImpl& engine, const tagnode* start, double angle, double distance) {
  Point from;
  bool flat;
  // Only the start decides whether the answer is flat: from (1 2) at angle 0 and distance 3 the
  // answer is (4 2), without a height.
  VY_TRY(CVyLISPImpl::LIAF_getPkt(start, from, &flat));
  tagnode* point;
  VY_TRY(answerPoint(&point, engine, api(engine).Polar(from, angle, distance), flat));
  // The new cell passes into the operand, which is responsible for it from here on.
  return Operand::adopt(point);
}

LispStatus readCoordinateSystem(CVyLISPImpl& engine, const tagnode* argument, HostChain& system) {
  // An empty item is added first and then filled in place, so it belongs to the chain even if the
  // conversion fails. A null pointer means that the host has no memory left.
  gxa_resbufW* buffer = system.append(GXA_NONE);
  return buffer ? engine.LIAF_convLisp2Resbuf2(argument, *buffer) : LispStatus::NoHostMemory;
}

}  // namespace

LispStatus CLispImpl::f_angle(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(angleOf(*engine, args, args->cdr), result);
}

Operand CLispImpl::quick_angle(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  // The quick way is meant for two operands that are both lists, which kLists checks. They are
  // evaluated in the order in which they are written.
  return orderedBinaryCall(engine, head, record, kLists, [&](Operand from, Operand to) {
    // The chains hold on to the evaluated lists while angleOf reads them; the operands alone are
    // only passing through.
    const Chain first(engine, from.cell()), second(engine, to.cell());
    return angleOf(engine, first, second);
  });
}

LispStatus CLispImpl::f_distance(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  return engine->store(distanceOf(*engine, args, args->cdr), result);
}

Operand CLispImpl::quick_distance(CVyLISPImpl& engine, const tagnode* head,
                                  const tagFNCINFO& record) {
  return orderedBinaryCall(engine, head, record, kLists, [&](Operand from, Operand to) {
    const Chain first(engine, from.cell()), second(engine, to.cell());
    return distanceOf(engine, first, second);
  });
}

LispStatus CLispImpl::f_polar(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [start, angle, distance] = unpack<3>(args);
  return engine->store(polarOf(*engine, start, number(angle), number(distance)), result);
}

Operand CLispImpl::quick_polar(CVyLISPImpl& engine, const tagnode* head, const tagFNCINFO& record) {
  const auto plain = [](Operand start, Operand angle, Operand distance) {
    // The start must be a list and the other two must be numbers, since number() is called on them
    // below without a further test.
    return kLists(start) && kNumbers(angle, distance);
  };
  return orderedTernaryCall(engine, head, record, plain,
                            [&](Operand start, Operand angle, Operand distance) {
                              const Chain held(engine, start.cell());
                              return polarOf(engine, held, angle.number(), distance.number());
                            });
}

LispStatus CLispImpl::f_inters(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  std::array<Point, 4> ends;
  bool flat;
  VY_TRY(readPoints(args, ends, flat));
  // One end without a height is enough to drop the heights of all four. The crossing is then
  // sought in the plane and answered with two coordinates.
  if (flat) {
    for (Point& end : ends) end[2] = 0;
  }
  const bool onSegments = !isNil(unpack<5>(args).back());
  Point crossing;
  const HostCode code = api(*engine).Inters(ends, onSegments, crossing);
  // Lines that do not meet are no error of the call: the host's code is translated into the
  // answer.
  if (code != HostCode::Ok) return engine->LIAF_transGXAStatusAllg(result, code);
  return answerPoint(result, *engine, crossing, flat);
}

LispStatus CLispImpl::f_trans(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  const auto [given, source, target, displacement] = unpack<4>(args);
  Point point, transformed;
  HostChain from(api(*engine)), to(api(*engine));
  VY_TRY(engine->LIAF_getPkt(given, point));
  // Source and target go through the same conversion, so either may take any form that it reads.
  // Each needs a chain of its own because the host receives them as separate items.
  VY_TRY(readCoordinateSystem(*engine, source, from));
  VY_TRY(readCoordinateSystem(*engine, target, to));
  return answerOrTranslate(result, *engine,
                           api(*engine).Trans(point, *from, *to, isTrue(displacement), transformed),
                           transformed);
}

LispStatus CLispImpl::f_osnap(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  Point point, snapped;
  VY_TRY(engine->LIAF_getPkt(args, point));
  return answerOrTranslate(result, *engine, api(*engine).OSnap(point, text(args->cdr), snapped),
                           snapped);
}

LispStatus CLispImpl::f_textbox(tagnode** result, tagnode* args, CVyLISPImpl* engine) {
  // This refuses an empty list as well as an argument that is no list, before its first element is
  // used below.
  if (!firstElement(args)) return LispStatus::InvalidParameter;
  HostChain groups(api(*engine));
  VY_TRY(engine->LIAF_convLListe2Resbuf(args->car, groups));
  std::array<Point, 2> box;
  const HostCode code = api(*engine).TextBox(groups, box[0], box[1]);
  // The chain is taken from its holder because RelRb releases it, and it must not be released
  // twice. A chain that the host cannot release is reported as a wrong list, even if the box was
  // found.
  if (api(*engine).RelRb(groups.take()) != HostCode::Ok) return LispStatus::InvalidEntityList;
  return code == HostCode::Ok ? answerList(result, *engine, box) : answerNil(result, *engine);
}
