/*
 * Converts between an object's groups as files and programs see them and the form the database
 * keeps. takeEnvelope strips handle, owner, extension dictionary, dictionary entries and extended
 * data from a list; appendWithEnvelope puts them back in file order, except the extended data,
 * which its caller adds.
 */
#include "platform/sdk/envelope.h"

#include "platform/sdk/database.h"
#include "platform/sdk/object_types.h"

namespace {

using namespace GroupCode;

constexpr char16_t kExtensionBlock[] = u"{ACAD_XDICTIONARY";

int handleCodeOf(WideView type) {
  return type == Table::DimensionStyle ? DimensionStyleHandle : Handle;
}

bool belongsToEntry(const Group& group) {
  return group.code == Key || group.code == SoftOwned || group.code == HardOwned;
}

}  // namespace

Envelope takeEnvelope(WideView type, Groups& groups) {
  Envelope envelope;
  const auto extended = std::ranges::find(groups, Application, &Group::code);
  envelope.xData.assign(extended, groups.end());
  groups.erase(extended, groups.end());
  // Without a subclass marker, codes such as 5 and 330 in an XRECORD stay in its groups, and only
  // the extended data is taken.
  if (type == u"XRECORD" && !findGroup(groups, Subclass)) return envelope;  // all of it is data

  // Behind the first subclass marker the same codes mean other things.
  const auto findInHead = [&](std::size_t from, const auto& isWanted) {
    // Looked up anew on each call, because the erasures in between move the marker. A miss gives
    // groups.end(), not the marker.
    const auto end = std::ranges::find(groups, Subclass, &Group::code);
    const auto found =
        std::find_if(std::min(groups.begin() + std::ptrdiff_t(from), end), end, isWanted);
    return found == end ? groups.end() : found;
  };
  const auto handle = findInHead(0, [&](const Group& g) { return g.code == handleCodeOf(type); });
  if (handle != groups.end()) {
    envelope.handle = handleFromText(handle->text());
    groups.erase(handle);
  }
  const auto block = findInHead(
      0, [](const Group& g) { return g.code == Control && g.text() == kExtensionBlock; });
  // If no block was found, the distance is 0 and nothing is read. Otherwise the three groups are
  // the opening, the dictionary's id and the closing brace.
  if (groups.end() - block >= 3 && block[2].code == Control) {
    envelope.extensionDictionary = block[1].id();
    groups.erase(block, block + 3);
  }
  // A block in braces may hold code 330 as well, so the search starts behind the leading blocks.
  // The handle has to be gone by now, or leadingBlocks would stop at it.
  const auto owner =
      findInHead(leadingBlocks(groups), [](const Group& g) { return g.code == Owner; });
  if (owner != groups.end()) {
    envelope.owner = owner->id();
    groups.erase(owner);
  }

  if (kindOfType(type, groups) == OdDbObject::Kind::Dictionary) {
    const auto body = groups.begin() + std::ptrdiff_t(leadingBlocks(groups));
    // Copying keeps the order, so each key stays in front of its object.
    std::copy_if(body, groups.end(), std::back_inserter(envelope.entries), belongsToEntry);
    groups.erase(std::remove_if(body, groups.end(), belongsToEntry), groups.end());
  }
  return envelope;
}

void appendWithEnvelope(Groups& list, const OdDbObject& object) {
  GroupSpan rest = object.groups();
  // Moves the next `count` groups of the object to the list, so that envelope groups can be put in
  // between.
  const auto pass = [&](std::size_t count) {
    list.insert(list.end(), rest.begin(), rest.begin() + std::ptrdiff_t(count));
    rest = rest.subspan(count);
  };
  list.emplace_back(Type, object.type());
  if (object.kind() == OdDbObject::Kind::Table) pass(1);  // its name
  list.emplace_back(handleCodeOf(object.type()), handleText(object.handle()));
  pass(leadingBlocks(rest));
  if (const OdDbDictionary* extension = object.extensionDictionary()) {
    list.insert(list.end(),
                {{Control, kExtensionBlock}, {HardOwned, extension->objectId()}, {Control, u"}"}});
  }
  list.emplace_back(Owner, object.owner() ? object.owner()->objectId() : OdDbObjectId());

  if (object.kind() == OdDbObject::Kind::Dictionary) {
    // The entries end the first subclass.
    pass(std::min<std::size_t>(1, rest.size()));
    // The first marker has been passed already, so this search stops at the second one, or at the
    // end if there is none.
    pass(std::size_t(std::ranges::find(rest, Subclass, &Group::code) - rest.begin()));
    // The object's own flag decides for all its entries: 360 if it owns them, 350 if not.
    const int code = object[OwnsEntries].integer() ? HardOwned : SoftOwned;
    for (const auto& [key, entry] : static_cast<const OdDbDictionary&>(object).entries()) {
      list.insert(list.end(), {{Key, key}, {code, entry->objectId()}});
    }
  }
  pass(rest.size());
}
