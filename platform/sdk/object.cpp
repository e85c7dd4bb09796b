/*
 * Changes, erases and looks up the objects of a drawing and keeps their reactors informed. Edits
 * of contents run inside change(), which announces them before and reports them after, while
 * setErased() and unappend() send their own notices. Refusals come before the announcement; since
 * listeners may act on it, some edits check again once they run. Erased members and entries stay
 * in their lists and lookups pass over them, so positions hold. A dictionary finds an entry
 * through a map from the upper-case key to its slot in a list.
 */
#include "platform/sdk/object.h"

#include "platform/sdk/database.h"
#include "platform/sdk/object_types.h"

namespace {

/// The part of extended data that begins at the name of an application.
GroupSpan partAt(GroupSpan rest) {
  if (rest.empty()) return {};
  // The search skips the first group, which is this part's own name. From A, x, B, y it gives A,
  // x. A part has at least one group, so loops that step by its size always move on.
  const auto end = std::ranges::find(rest.subspan(1), GroupCode::Application, &Group::code);
  return {rest.begin(), end};
}

void requireLive(const OdDbObject& object) {
  if (object.isErased()) throw OdError(eWasErased, "the object is erased");
}

}  // namespace

CVyString handleText(OdDbHandle handle) { return QString::number(handle, 16).toUpper(); }

OdDbHandle handleFromText(WideView text) { return QStringView(text).toULongLong(nullptr, 16); }

// ---- Contents

void OdDbObject::announceChange() {
  // The count rises and listeners hear of the change while the object still has its old contents.
  ++database_->changeCount_;
  database_->reactors_.notify(&OdDbDatabaseReactor::objectOpenedForModify, database_, this);
  reactors_.notify(&OdDbObjectReactor::openedForModify, this);
}

void OdDbObject::change(const std::function<void()>& edit) {
  announceChange();
  edit();
  reactors_.notify(&OdDbObjectReactor::modified, this);
  // The owner of a vertex or an attribute is told too, though its own groups have not changed.
  if (isSubEntity()) owner_->reactors_.notify(&OdDbObjectReactor::subObjModified, owner_, this);
  database_->reactors_.notify(&OdDbDatabaseReactor::objectModified, database_, this);
  reactors_.notify(&OdDbObjectReactor::objectClosed, id_);
}

void OdDbObject::setGroups(Groups groups, const Groups& xData) {
  requireLive(*this);
  // An entity cannot lose its layer or its space by omission: if the new groups lack one, the
  // present one is merged in.
  for (const int code : {GroupCode::Layer, GroupCode::PaperSpace}) {
    if (isEntity() && has(code) && !findGroup(groups, code)) {
      mergeGroups(type_, groups, {&(*this)[code], 1});
    }
  }
  database_->prepare(kind_, type_, groups, xData);
  const CVyString newName = groupOf(groups, GroupCode::Name).text();
  // The opener of a block record carries the record's name, so a new name for the opener is
  // treated as a renaming of its owner.
  const bool isOpener = owner_ && owner_->opener_ == this;
  OdDbObject* renamed = newName == name() ? nullptr : isOpener ? owner_ : this;
  if (renamed && renamed->kind_ == Kind::Record) {
    database_->checkNewName(renamed->type_, newName, renamed);
  } else if (renamed && kind_ == Kind::Table) {
    throw OdError(eInvalidInput, "a table keeps its name");
  }
  const auto placing = [this](GroupSpan of) {
    return std::pair(hasSubEntities(type_, of), groupOf(of, GroupCode::PaperSpace).integer());
  };
  // Groups that would move the entity to the other space, or change whether it has sub-entities,
  // are refused, because nothing here moves the entity or its members.
  if (isEntity() && placing(groups) != placing(groups_)) {
    throw OdError(eInvalidInput, "an entity keeps its space and its attributes");
  }

  if (isEntity()) database_->provideLayer(groups);
  change([&] {
    if (renamed && renamed->kind_ == Kind::Record) database_->renameRecord(*renamed, newName);
    groups_ = std::move(groups);
    mergeXData(xData);
    if (!xData.empty()) reactors_.notify(&OdDbObjectReactor::modifiedXData, this);
  });
}

void OdDbObject::modify(const Groups& changes, const Groups& xData) {
  Groups merged = groups_;
  // The merging is done on a copy, so setGroups() can still compare with the old groups and refuse
  // without a trace.
  mergeGroups(type_, merged, changes);
  setGroups(std::move(merged), xData);
}

GroupSpan OdDbObject::xData(WideView application) const {
  for (GroupSpan rest = xData_; !rest.empty(); rest = rest.subspan(partAt(rest).size())) {
    // The result points into xData_ and holds only until the extended data changes.
    if (equalsIgnoringCase(rest.front().text(), application)) return partAt(rest);
  }
  return {};
}

void OdDbObject::mergeXData(const Groups& given) {
  // The copy matters when the caller passes this object's own xData(), which the erasing below
  // would change during the loop.
  Groups parts = given;
  checkValues(parts);
  for (GroupSpan rest = parts; !rest.empty(); rest = rest.subspan(partAt(rest).size())) {
    const GroupSpan part = partAt(rest), old = xData(part.front().text());
    // The old part's address is turned into a position in xData_, so the new part takes the old
    // one's place. An application that is new goes to the end.
    auto place = old.empty() ? xData_.end() : xData_.begin() + (old.data() - xData_.data());
    place = xData_.erase(place, place + std::ssize(old));
    // A part of one group is a bare name and only removes: A, x, B, y merged with A leaves B, y.
    if (part.size() > 1) xData_.insert(place, part.begin(), part.end());
  }
}

OdDbDictionary* OdDbObject::extensionDictionary() const {
  return extension_ && !extension_->isErased() ? extension_ : nullptr;
}

OdDbDictionary& OdDbObject::createExtensionDictionary() {
  if (!extensionDictionary()) {
    auto& dictionary = static_cast<OdDbDictionary&>(
        database_->createObject(u"DICTIONARY", {{GroupCode::OwnsEntries, 1}}));
    change([&] {
      // The listeners told by change() may have made a dictionary in the meantime. That one is
      // kept, and the one made above stays without an owner.
      if (extensionDictionary()) return;  // a listener was quicker
      dictionary.owner_ = this;
      extension_ = &dictionary;
    });
  }
  return *extension_;
}

// ---- Members

void OdDbObject::adopt(OdDbObject& member) {
  member.owner_ = this;
  members_.push_back(&member);
  // The new member is alive and last, so the live range reaches to the end again.
  liveEnd_ = members_.size();
}

OdDbObject* OdDbObject::memberAfter(const OdDbObject* object) const {
  const auto live = std::span(members_).first(liveEnd_);
  const OdDbObjectId id = object ? object->id_ : OdDbObjectId();
  // The binary search needs members_ in ascending order of id. The object given may itself be
  // erased, so a walk can go on from it.
  const auto later = std::ranges::upper_bound(live, id, {}, &OdDbObject::id_);
  const auto found = std::ranges::find(later, live.end(), false, &OdDbObject::erased_);
  return found == live.end() ? nullptr : *found;
}

// Though const, this moves liveEnd_ back over erased members at the end, so that later calls need
// not pass them again.
OdDbObject* OdDbObject::lastMember() const {
  while (liveEnd_ > 0 && members_[liveEnd_ - 1]->erased_) --liveEnd_;
  return liveEnd_ > 0 ? members_[liveEnd_ - 1] : nullptr;
}

// ---- Life

void OdDbObject::erase(bool erasing) {
  // This looks at the object's own mark, not at isErased(), so an entity whose owner is erased can
  // still be erased or restored itself.
  if (erasing == erased_) return;
  if (erasing && database_->isEssential(*this)) throw OdError(eInUse, "the object is in use");
  if (!erasing) {
    if (unappended_ || kind_ == Kind::Record) throw OdError(eWasErased, "the object is gone");
    // What it refers to may have been deleted meanwhile.
    Groups groups = groups_;
    database_->prepare(kind_, type_, groups, {});
    if (isEntity()) database_->provideLayer(groups);
  }
  setErased(erasing);
}

void OdDbObject::setErased(bool erasing) {
  announceChange();
  erased_ = erasing;
  // The restored member may lie behind liveEnd_. With five members and the last two erased it can
  // stand at 3, and the fifth would stay unseen; lastMember() shortens the range again if need be.
  if (isEntity() && !erasing) owner_->liveEnd_ = owner_->members_.size();
  reactors_.notify(&OdDbObjectReactor::erased, this, erasing);
  database_->reactors_.notify(&OdDbDatabaseReactor::objectErased, database_, this, erasing);
  reactors_.notify(&OdDbObjectReactor::objectClosed, id_);
}

void OdDbObject::unappend() {
  // The second mark is what makes erase(false) refuse later on.
  erased_ = unappended_ = true;
  reactors_.notify(&OdDbObjectReactor::unappended, this);
  database_->reactors_.notify(&OdDbDatabaseReactor::objectUnAppended, database_, this);
}

OdDbObject& OdDbObject::copy() {
  requireLive(*this);
  if (!isEntity()) throw OdError(eNotThatKindOfClass, "only an entity can be copied");
  const auto copyInto = [](const OdDbObject& entity, OdDbObject* owner) -> OdDbObject& {
    const GroupSpan body = GroupSpan(entity.groups_).subspan(leadingBlocks(entity.groups_));
    return entity.database_->appendEntity(entity.type_, {body.begin(), body.end()}, owner,
                                          Groups(entity.xData_));
  };
  OdDbObject& twin = copyInto(*this, owner_);
  // The loop runs over a copy of the list, so members that are added meanwhile cannot upset it.
  // The twin is made first because it has to own the copies.
  for (const OdDbObject* member : std::vector(members_)) {
    if (!member->erased_) copyInto(*member, &twin);
  }
  reactors_.notify(&OdDbObjectReactor::copied, this, &twin);
  return twin;
}

// ---- Dictionaries

OdDbDictionary* OdDbDictionary::cast(OdDbObject* object) {
  const bool passes = object && object->kind() == Kind::Dictionary;
  return passes ? static_cast<OdDbDictionary*>(object) : nullptr;
}

std::size_t OdDbDictionary::cursorAfter(WideView key) const {
  const auto place = places_.find(upperCased(key));
  // Zero means that the key is unknown, which is why a found slot is given as its index plus one.
  // Entries whose object is erased are still found.
  return place == places_.end() ? 0 : place->second + 1;
}

OdDbObject* OdDbDictionary::getAt(WideView key) const {
  const std::size_t after = cursorAfter(key);
  OdDbObject* object = after ? entries_[after - 1].object : nullptr;
  return object && !object->isErased() ? object : nullptr;
}

OdDbObject* OdDbDictionary::next(std::size_t& cursor) const {
  while (cursor < entries_.size()) {
    OdDbObject* object = entries_[cursor++].object;
    if (object && !object->isErased()) return object;
  }
  return nullptr;
}

std::vector<OdDbDictionary::Entry> OdDbDictionary::entries() const {
  std::vector<Entry> live;
  // next() leaves the cursor behind the entry it found. If slot 0 is erased and slot 1 lives, the
  // cursor becomes 2 and entry 1 is taken.
  for (std::size_t cursor = 0; next(cursor);) live.push_back(entries_[cursor - 1]);
  return live;
}

void OdDbDictionary::requireDictionary() const {
  requireLive(*this);
  if (kind() != Kind::Dictionary) throw OdError(eNotThatKindOfClass, "a table is no dictionary");
}

void OdDbDictionary::link(WideView key, OdDbObject& object) {
  // A key that is known, even from an erased entry, gets its old slot back and so its old place in
  // the order. A new key gets the index of the slot appended next.
  const auto [place, isNew] = places_.try_emplace(upperCased(key), entries_.size());
  if (isNew) entries_.emplace_back();
  Entry& entry = entries_[place->second];
  if (entry.object && entry.object->owner_ == this) entry.object->owner_ = nullptr;
  entry = {key, &object};
  object.owner_ = this;
}

void OdDbDictionary::relink(WideView key, WideView newKey) {
  const std::size_t after = cursorAfter(key);
  if (!after) return;
  // An erased entry of the new key must not come back beside this one.
  if (const std::size_t other = cursorAfter(newKey); other && other != after) {
    if (OdDbObject* object = std::exchange(entries_[other - 1].object, nullptr)) {
      object->owner_ = nullptr;
    }
  }
  // The old key must go first. From "plan" to "Plan" both are "PLAN" in the map, and erasing
  // afterwards would lose the entry.
  places_.erase(upperCased(key));
  places_[upperCased(newKey)] = after - 1;
  entries_[after - 1].key = newKey;
}

void OdDbDictionary::setAt(WideView key, OdDbObject& object) {
  requireDictionary();
  requireLive(object);
  const OdDbObject* root = this;
  while (root->owner_) root = root->owner_;
  // The object has no owner, so it can contain this dictionary only as the root of its chain of
  // owners. Refusing the root keeps ownership free of cycles.
  const bool isFree = !object.owner_ && &object != root && !database().isEssential(object);
  if (key.empty() || !isFree || &object.database() != &database()) {
    throw OdError(eInvalidInput, "the dictionary cannot take this object");
  }
  // If the former object cannot be erased, the error leaves the new one without an owner and the
  // entry as it was.
  if (OdDbObject* former = getAt(key)) former->erase();
  // Owned at once, so that no listener can put it elsewhere or put this dictionary into it.
  object.owner_ = this;
  change([&] { link(key, object); });
}

OdDbObject* OdDbDictionary::remove(WideView key) {
  requireDictionary();
  OdDbObject* object = getAt(key);
  if (!object) return nullptr;
  if (database().isEssential(*object)) throw OdError(eInUse, "the object is in use");
  change([&] {
    // A listener may have changed the entry since the lookup, in which case it is left alone.
    if (getAt(key) != object) return;
    entries_[cursorAfter(key) - 1].object = nullptr;
    places_.erase(upperCased(key));
    if (object->owner_ == this) object->owner_ = nullptr;
  });
  return object;
}

void OdDbDictionary::rename(WideView key, WideView newKey) {
  requireDictionary();
  const OdDbObject *object = getAt(key), *other = getAt(newKey);
  if (!object) throw OdError(eKeyNotFound, "there is no entry " + toQString(key));
  // Finding the same object under the new key means that only the case differs, which is allowed.
  if (newKey.empty() || (other && other != object)) {
    throw OdError(eDuplicateKey, "the key is not free: " + toQString(newKey));
  }
  if (database().isEssential(*object)) throw OdError(eInUse, "the object is in use");
  change([&] { relink(key, newKey); });
}

OdDbDictionary& OdDbDictionary::subdictionary(WideView key) {
  if (!getAt(key)) setAt(key, database().createDictionary());
  // The entry is looked up afresh, whether it was there or has just been made. An object of
  // another kind under the key is refused and not replaced.
  if (OdDbDictionary* found = cast(getAt(key))) return *found;
  throw OdError(eNotThatKindOfClass, toQString(key) + " is no dictionary");
}
