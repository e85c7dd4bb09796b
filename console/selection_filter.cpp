/*
 * Compiles a filter list once into nested closures, which then run on each entity. `takeTests`
 * walks the list and calls itself for each logical operator; a plain group becomes a `groupTest`
 * on a value, wrapped by `entityTest`, which finds the entity's values for that code. Relations
 * and patterns are thus worked out while parsing, not while selecting. A list that breaks the
 * rules throws `Malformed`, which `parse` turns into an empty result.
 */
#include "console/selection_filter.h"

#include "console/api/object_data.h"
#include "platform/sdk/wildcards.h"

namespace {

using Test = SelectionFilter::Test;
using GroupTest = std::function<bool(const Group&)>;
using Comparison = bool (*)(double found, double wanted);

/// Keeps the recursion over a filter short.
constexpr int kDeepestNesting = 200;

struct Malformed {};

Comparison comparisonNamed(const QString& name) {
  if (name == "*") return [](double, double) { return true; };
  if (name == "=") return [](double a, double b) { return a == b; };
  if (name == "!=" || name == "/=" || name == "<>") {
    return [](double a, double b) { return a != b; };
  }
  if (name == "<") return [](double a, double b) { return a < b; };
  if (name == "<=") return [](double a, double b) { return a <= b; };
  if (name == ">") return [](double a, double b) { return a > b; };
  if (name == ">=") return [](double a, double b) { return a >= b; };
  throw Malformed();
}

/// One comparison serves for the whole point; several, with commas between, for a coordinate each.
GroupTest pointTest(const QString& relation, const Point& wanted) {
  QStringList names = relation.split(',');
  if (names.size() > 3) throw Malformed();
  // For a lone "not equal" one differing coordinate is enough. Compared one by one, all three
  // would have to differ, and 1,2,3 would count as equal to 1,2,4.
  if (names.size() == 1 && (relation == "!=" || relation == "/=" || relation == "<>")) {
    return [wanted](const Group& found) { return found.point() != wanted; };
  }
  while (names.size() < 3) names << (relation.contains(',') ? "*" : relation);
  // By now ">,<" has become ">,<,*", which leaves Z free, and a lone "<" holds for all three. An
  // empty name between commas throws.
  const std::array compare = {comparisonNamed(names[0]), comparisonNamed(names[1]),
                              comparisonNamed(names[2])};
  return [=](const Group& found) {
    const Point& point = found.point();
    return compare[0](point[0], wanted[0]) && compare[1](point[1], wanted[1]) &&
           compare[2](point[2], wanted[2]);
  };
}

GroupTest groupTest(const QString& relation, const Group& wanted) {
  switch (kindOfGroup(wanted.code)) {
    case GroupKind::Point: return pointTest(relation, wanted.point());
    case GroupKind::Short:
    case GroupKind::Long:
      if (relation == "&" || relation == "&=") {
        // With a mask of 6, a value of 4 passes "&", which wants any of the bits, but not "&=",
        // which wants all of them.
        return [mask = wanted.integer(), all = relation == "&="](const Group& found) {
          return all ? (found.integer() & mask) == mask : (found.integer() & mask) != 0;
        };
      }
      [[fallthrough]];
    case GroupKind::Real:
      return [compare = comparisonNamed(relation), number = wanted.real()](const Group& found) {
        return compare(found.real(), number);
      };
    default: break;
  }
  // Other values have no order: they differ or they don't.
  const Comparison compare = comparisonNamed(relation);
  // An ordering such as "<" answers differently once its sides are swapped; "=", "!=" and "*" do
  // not.
  if (compare(0, 1) != compare(1, 0)) throw Malformed();
  if (kindOfGroup(wanted.code) != GroupKind::Text) {
    // The difference counts as 0 or 1 and is compared with 0, so "=" passes for 0, "!=" for 1 and
    // "*" for both.
    return [=](const Group& found) { return compare(found != wanted, 0); };
  }
  return [compare, pattern = WildcardPattern(upperCased(wanted.text()))](const Group& found) {
    return compare(!pattern.matches(upperCased(found.text())), 0);
  };
}

/// What an entity has for a code that is not among its own groups.
std::optional<Group> impliedGroup(const OdDbObject& entity, int code) {
  constexpr int kColourByLayer = 256, kLineweightByLayer = -1;
  switch (code) {
    case GroupCode::EntityName: return Group(code, entity.objectId());
    case GroupCode::Type: return Group(code, entity.type());
    case GroupCode::Handle: return Group(code, handleText(entity.handle()));
    case GroupCode::Owner: return Group(code, entity.owner()->objectId());
    case GroupCode::LayoutName: return Group(code, layoutOf(entity));
    case GroupCode::Linetype: return Group(code, u"ByLayer");
    case GroupCode::Colour: return Group(code, kColourByLayer);
    case GroupCode::Lineweight: return Group(code, kLineweightByLayer);
    case GroupCode::LinetypeScale: return Group(code, 1.0);
    case GroupCode::Thickness:
    case GroupCode::Invisible:
    case GroupCode::PaperSpace: return Group(code, 0);
    default: return std::nullopt;
  }
}

Test entityTest(int code, GroupTest passes) {
  return [code, passes = std::move(passes)](const OdDbObject& entity) {
    const Groups& groups = code >= GroupCode::FirstExtended ? entity.xData() : entity.groups();
    if (findGroup(groups, code)) {
      // One group that passes is enough: if an entity has 1 and 2 under the same code, "!=" 1
      // passes because of the 2.
      return std::ranges::any_of(groups,
                                 [&](const Group& g) { return g.code == code && passes(g); });
    }
    // Without an implied value the test fails whatever its relation, even for "!=" or "*".
    const std::optional<Group> implied = impliedGroup(entity, code);
    return implied && passes(*implied);
  };
}

/// Takes the tests up to the end of a logical operator, or of the whole list for depth 0.
Test takeTests(GroupSpan& rest, const QString& logic, int depth) {
  if (depth > kDeepestNesting) throw Malformed();
  const auto take = [&]() -> const Group& {
    if (rest.empty()) throw Malformed();
    return std::exchange(rest, rest.subspan(1)).front();
  };
  std::vector<Test> tests;
  // Inside an operator the end of the list does not stop the loop: `take` throws there, as the
  // closing group is missing.
  while (depth > 0 || !rest.empty()) {
    const Group& group = take();
    const QString word = group.text().qt().toUpper().remove(' ');
    if (group.code == GroupCode::ExtendedData) continue;
    if (group.code != GroupCode::Operator) {
      tests.push_back(entityTest(group.code, groupTest("=", group)));
    } else if (depth > 0 && word == logic + '>') {
      break;
    } else if (word == "<AND" || word == "<OR" || word == "<XOR" || word == "<NOT") {
      tests.push_back(takeTests(rest, word.mid(1), depth + 1));
    } else {
      // A closing group that does not fit the open operator also ends up here and is refused, as
      // no comparison has such a name.
      const Group& operand = take();
      if (operand.code < GroupCode::EntityName) throw Malformed();
      tests.push_back(entityTest(operand.code, groupTest(word, operand)));
    }
  }

  const auto count = std::ssize(tests);
  // An empty list is well formed at depth 0 only: no tests, of which none has to pass, accept
  // every entity.
  if ((depth > 0 && count == 0) || (logic == "NOT" && count != 1) ||
      (logic == "XOR" && count != 2)) {
    throw Malformed();
  }
  // Each operator comes down to how many of its tests may pass.
  const auto least = logic == "AND" ? count : logic == "NOT" ? 0 : 1;
  // Of three tests AND wants 3 and OR from 1 to 3. NOT wants 0 of its one test, XOR exactly 1 of
  // its two.
  const auto most = logic == "NOT" || logic == "XOR" ? least : count;
  return [tests = std::move(tests), least, most](const OdDbObject& entity) {
    const auto passed =
        std::ranges::count_if(tests, [&](const Test& test) { return test(entity); });
    return passed >= least && passed <= most;
  };
}

}  // namespace

std::optional<SelectionFilter> SelectionFilter::parse(GroupSpan list) {
  try {
    return SelectionFilter(takeTests(list, "AND", 0));
  } catch (const Malformed&) {
    return std::nullopt;
  }
}
