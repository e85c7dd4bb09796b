/*
 * Builds the console's own commands out of steps, each a question and a closure that takes the
 * answer. The closure returns the next step, or an empty Step to end the command, and what has
 * been gathered so far travels in its captures. This lets a command wait between two answers
 * without a stack of its own. Changes go to the document's database or to the host from within the
 * closures, and an exception thrown there makes the command fail. findConsoleCommand gives the
 * function that makes the first step.
 */
#include "console/commands.h"

#include "console/api/api.h"
#include "console/host.h"
#include "console/picking.h"

namespace {

using namespace InputOption;

/// Draws on from `from`. `start` is where the line began, once there is enough of it to close.
Step nextSegment(ConsoleDocument& document, Point start, Point from, int segments) {
  // Two segments and the closing one make a triangle: after points A, B and C, the lines AB and BC
  // exist, segments is 2, and Close draws CA.
  const bool canClose = segments >= 2;
  return {{InputRequest::Point, canClose ? u"Next point or [Close]: " : u"Next point: ", 0,
           canClose ? u"Close" : u""},
          [=, &document](const Answer& answer) -> Step {
            if (holds_alternative<EmptyAnswer>(answer)) return {};
            // Empty answers are gone by now, so anything but a point is the keyword Close, which
            // draws back to the start.
            const auto* to = get_if<Point>(&answer);
            // Answers are in user coordinates, while a LINE stores its points in world
            // coordinates.
            const Frame user = document.variables().userFrame();
            document.database().appendEntity(
                u"LINE", {{GroupCode::Position, user.toWorld(from)},
                          {GroupCode::EndPoint, user.toWorld(to ? *to : start)}});
            return to ? nextSegment(document, start, *to, segments + 1) : Step();
          }};
}

Step line(ConsoleDocument& document) {
  // The closure captures nothing but document, which is itself a reference to an object that
  // outlives this call. A local variable captured this way would dangle once the step is returned.
  return {{InputRequest::Point, u"First point: "}, [&](const Answer& answer) {
            const auto* start = get_if<Point>(&answer);
            return start ? nextSegment(document, *start, *start, 0) : Step();
          }};
}

Step circleAround(ConsoleDocument& document, Point centre, bool byDiameter) {
  return {{InputRequest::Distance, byDiameter ? u"Diameter: " : u"Radius or [Diameter]: ",
           NoEmpty | NoZero | NoNegative | Planar, byDiameter ? u"" : u"Diameter", centre},
          [=, &document](const Answer& answer) -> Step {
            const auto* size = get_if<double>(&answer);
            // Empty answers are refused, so what is no number is the keyword Diameter. The second
            // question offers no keyword, and its answer is always a number.
            if (!size) return circleAround(document, centre, true);
            const Frame user = document.variables().userFrame();
            // A CIRCLE keeps its centre in the plane that its normal defines, and not in world
            // coordinates, so the point goes from user to world and then into that plane.
            const Frame plane = Frame::withNormal(user.z).value_or(Frame());
            document.database().appendEntity(
                u"CIRCLE", {{GroupCode::Position, plane.fromWorld(user.toWorld(centre))},
                            {GroupCode::Radius, byDiameter ? *size / 2 : *size},
                            {GroupCode::Normal, user.z}});
            return {};
          }};
}

Step circle(ConsoleDocument& document) {
  // NoEmpty leaves a point as the one possible answer, on which get relies.
  return {{InputRequest::Point, u"Centre: ", NoEmpty},
          [&](const Answer& centre) { return circleAround(document, get<Point>(centre), false); }};
}

/// The objects that one answer selects. Erased ones and those of other drawings are passed over.
std::vector<OdDbObject*> selectedBy(ConsoleDocument& document, const Answer& answer) {
  // The result may contain null pointers, for instance where no entity lies at the point; the
  // caller has to skip them.
  const OdDbDatabase& database = document.database();
  if (const auto* entity = get_if<PassedEntity>(&answer)) {
    return {database.openObject(CVyAPI::GetObjectId(entity->name))};
  }
  if (const auto* point = get_if<Point>(&answer)) return {entityAt(document, *point)};
  if (const auto* keyword = get_if<KeywordAnswer>(&answer)) {
    return keyword->name == u"ALL" ? database.entities() : std::vector{database.lastEntity()};
  }
  std::vector<OdDbObject*> members;
  // The last kind of answer that remains is a selection set. An unknown one gives a null pointer,
  // and so no objects.
  const CVySelectionSet* set = document.api().GetSSPtr(get<SelectionName>(answer));
  for (int i = 0; set && i < set->GetCount(); ++i) members.push_back(set->GetAt(i).openObject());
  return members;
}

// Each answer adds to one shared list, which passes from step to step. Nothing is erased before
// the empty answer, so a cancelled command leaves the drawing as it was.
Step eraseWith(ConsoleDocument& document, std::shared_ptr<std::vector<OdDbObject*>> selected) {
  return {{InputRequest::SelectionSet, u"Select objects or [Last/ALL]: ", 0, u"Last ALL"},
          [=, &document](const Answer& answer) -> Step {
            if (holds_alternative<EmptyAnswer>(answer)) {
              for (OdDbObject* object : *selected) {
                // A name passed by a program may stand for something other than an entity, or for
                // a part of one; both are left alone.
                if (object && object->isEntity() && !object->isSubEntity()) object->erase();
              }
              return {};
            }
            std::ranges::copy(selectedBy(document, answer), std::back_inserter(*selected));
            return eraseWith(document, selected);
          }};
}

Step erase(ConsoleDocument& document) {
  return eraseWith(document, std::make_shared<std::vector<OdDbObject*>>());
}

/// Asks for the name of a drawing, whose suffix may be left out.
Step withDrawingFile(const char16_t* prompt, std::function<void(const CVyString&)> use) {
  return {{InputRequest::FileName, prompt, NoEmpty}, [=](const Answer& answer) {
            const CVyString& name = get<CVyString>(answer);
            // "plan" becomes "plan.dxf", while "plan.dwg" and "plan.v2" already have a suffix and
            // stay as they are.
            use(QFileInfo(name.qt()).suffix().isEmpty() ? CVyString(name + u".dxf") : name);
            return Step();
          }};
}

Step open(ConsoleDocument& document) {
  return withDrawingFile(u"Drawing to open: ",
                         [&](const CVyString& path) { document.host().openDocument(path); });
}

Step saveAs(ConsoleDocument& document) {
  return withDrawingFile(u"Save as: ", [&](const CVyString& path) { document.saveAs(path); });
}

Step newDrawing(ConsoleDocument& document) {
  document.host().newDocument();
  return {};
}

Step close(ConsoleDocument& document) {
  // The processor that runs this step belongs to the document and still stores the result after
  // the step returns, so the document must not go away here.
  document.host().closeLater(document);
  return {};
}

Step quit(ConsoleDocument& document) {
  document.host().quitLater();
  return {};
}

// Names are compared exactly with the bare upper-case name, so they must be in upper case and
// without marks.
constexpr std::pair<WideView, ConsoleCommand> kCommands[] = {
    {u"CIRCLE", circle},  {u"CLOSE", close}, {u"ERASE", erase}, {u"LINE", line},
    {u"NEW", newDrawing}, {u"OPEN", open},   {u"QUIT", quit},   {u"SAVEAS", saveAs},
};

}  // namespace

ConsoleCommand findConsoleCommand(WideView name) {
  for (const auto& [known, command] : kCommands) {
    if (known == name) return command;
  }
  return nullptr;
}
